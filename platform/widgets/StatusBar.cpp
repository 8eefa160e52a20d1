/*
 * Keeps a bar's list of text panels and paints them side by side, or paints a single text instead
 * when simple mode is on. A panel setter only stores its value and asks the owning bar to repaint;
 * paintEvent then reads the stored fields afresh. The bar owns its panels from AddPanel until its
 * destructor, so a panel pointer must not outlive the bar.
 */
#include "platform/widgets/StatusBar.h"
#include <QPainter>

void TStatusPanel::SetText(const QString& t)
{
    m_text = t;
    m_owner->update();
}

void TStatusPanel::SetWidth(int w)
{
    // A negative width becomes 0, so panel positions never run backwards.
    m_width = qMax(0, w);
    m_owner->update();
}

void TStatusPanel::SetAlignment(TAlignment a)
{
    m_alignment = a;
    m_owner->update();
}

void TStatusPanel::SetBevel(TBevel b)
{
    m_bevel = b;
    m_owner->update();
}

TStatusBar::TStatusBar(QWidget* parent, const QString& name) : QWidget(parent), TControl(this)
{
    setObjectName(name);
    resize(width(), 19);
}

TStatusBar::~TStatusBar() { qDeleteAll(m_panels); }

TStatusPanel* TStatusBar::AddPanel(int width)
{
    m_panels << new TStatusPanel(this, qMax(0, width));
    update();
    return m_panels.last();
}

TStatusPanel* TStatusBar::Panels(int index) const
{
    return index >= 0 && index < m_panels.size() ? m_panels[index] : nullptr;
}

int TStatusBar::PanelLeft(int index) const
{
    int left = 0;
    // An index past the end gives the width of the whole row, a negative one gives 0.
    for (int i = 0; i < index && i < m_panels.size(); ++i)
        left += m_panels[i]->Width();
    return left;
}

void TStatusBar::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (OnResize)
        OnResize();
}

void TStatusBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), ToQColor(clBtnFace));
    p.setPen(ToQColor(clBtnText));
    if (m_simple) {
        p.drawText(rect().adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft, m_simpleText);
        return;
    }
    int x = 0;
    for (const TStatusPanel* panel : m_panels) {
        // Two pixels stay free after the panel, while x moves on by the full width and so agrees
        // with PanelLeft.
        const QRect r(x, 1, panel->Width() - 2, height() - 2);
        if (panel->Bevel() != TBevel::bvNone) {
            p.setPen(ToQColor(panel->Bevel() == TBevel::bvLowered ? clBtnShadow : clWhite));
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
        const Qt::Alignment a = panel->Alignment() == TAlignment::taCenter ? Qt::AlignHCenter
                              : panel->Alignment() == TAlignment::taRightJustify ? Qt::AlignRight : Qt::AlignLeft;
        // The bevel may have left its own pen colour behind.
        p.setPen(ToQColor(clBtnText));
        p.drawText(r.adjusted(2, 0, -2, 0), a | Qt::AlignVCenter, panel->Text());
        x += panel->Width();
    }
}
