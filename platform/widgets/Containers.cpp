/*
 * Paints the panel, recolours the group box text and keeps the radio group's buttons in step with
 * one index. In the radio group m_index is the truth and the buttons only mirror it: a user click
 * goes through UserClickItem to SetItemIndex, which stores the index, updates the buttons and then
 * raises OnClick. Changing items or columns builds the buttons anew from the stored list and
 * index. The panel's clicks are detected by a tracker that must see both press and release.
 */
#include "platform/widgets/Containers.h"
#include <QMouseEvent>
#include <QButtonGroup>
#include <QGridLayout>
#include <QPainter>
#include <QRadioButton>

TPanel::TPanel(QWidget* parent, const QString& name) : QFrame(parent), TControl(this)
{
    setObjectName(name);
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetBevelOuter(TBevel::bvRaised);
}

void TPanel::SetCaption(const QString& t)
{
    if (m_caption == t)
        return;
    m_caption = t;
    update();
}

void TPanel::SetColor(TColor c)
{
    if (m_color == c)
        return;
    m_color = c;
    setAttribute(Qt::WA_OpaquePaintEvent, m_color != clNone);
    update();
}

void TPanel::SetBevelOuter(TBevel b)
{
    switch (b) {
    case TBevel::bvNone: setFrameStyle(QFrame::NoFrame); break;
    case TBevel::bvLowered: setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
    case TBevel::bvRaised: setFrameStyle(QFrame::Panel | QFrame::Raised); break;
    }
}

void TPanel::paintEvent(QPaintEvent* e)
{
    {
        // The inner block ends this painter before QFrame opens its own on the same widget, as Qt
        // allows one at a time. The fill comes first so that the frame lands on top.
        QPainter p(this);
        p.fillRect(rect(), ToQColor(m_color));
        if (!m_caption.isEmpty())
            p.drawText(rect(), Qt::AlignCenter, m_caption);
    }
    QFrame::paintEvent(e);
}

TGroupBox::TGroupBox(QWidget* parent, const QString& name) : QGroupBox(parent), TControl(this)
{
    setObjectName(name);
}

void TGroupBox::SetFontColor(TColor c)
{
    // The palette is compared too, since m_fontColor starts as clWindowText without having been
    // applied; a first call with that same colour must still get through.
    if (m_fontColor == c && palette().color(QPalette::WindowText) == ToQColor(c))
        return;
    m_fontColor = c;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, ToQColor(c));
    setPalette(pal);
}

TRadioGroup::TRadioGroup(QWidget* parent, const QString& name)
    : QGroupBox(parent), TControl(this), m_group(new QButtonGroup(this)), m_grid(new QGridLayout(this))
{
    setObjectName(name);
    m_group->setExclusive(false);   // exclusion is ours, so -1 (none checked) is possible
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) { UserClickItem(id); });
}

void TRadioGroup::SetItems(const QStringList& items)
{
    m_items = items;
    // An index that still fits is kept even if the item's text differs; one past the new end
    // becomes -1, without OnClick.
    if (m_index >= m_items.size())
        m_index = -1;
    rebuild();
}

void TRadioGroup::SetColumns(int n)
{
    m_columns = n > 0 ? n : 1;
    rebuild();
}

void TRadioGroup::rebuild()
{
    m_building = true;
    // Deleting a button also takes it out of the layout and the button group, so ids can start at
    // 0 again.
    for (QRadioButton* b : m_buttons)
        delete b;
    m_buttons.clear();
    // Rounds up and fills column by column: 5 items in 2 columns give (5 + 1) / 2 = 3 rows, and
    // item 3 goes to row 0, column 1.
    const int rows = (m_items.size() + m_columns - 1) / m_columns;
    for (int i = 0; i < m_items.size(); ++i) {
        auto* b = new QRadioButton(m_items[i], this);
        // Left on, Qt would exclude siblings by itself and refuse to leave all of them unchecked.
        b->setAutoExclusive(false);
        m_group->addButton(b, i);
        m_grid->addWidget(b, rows ? i % rows : 0, rows ? i / rows : 0);
        m_buttons << b;
    }
    check(m_index);
    m_building = false;
}

void TRadioGroup::check(int index)
{
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setChecked(i == index);
}

void TRadioGroup::SetItemIndex(int index)
{
    if (index < -1 || index >= m_items.size() || index == m_index)
        return;
    m_index = index;
    check(index);
    if (index >= 0)
        Fire(OnClick, this);
}

void TRadioGroup::UserClickItem(int index)
{
    if (index < 0 || index >= m_items.size()) {
        check(m_index);
        return;
    }
    // Clicking the checked item changes nothing; it stays checked.
    SetItemIndex(index);
    // With Qt's exclusion off, clicking the checked button unchecks it, and SetItemIndex returns
    // early for an unchanged index; this puts the check back.
    check(m_index);
}

void TPanel::mousePressEvent(QMouseEvent* e)
{
    m_click.Press(e);
    QFrame::mousePressEvent(e);
}

void TPanel::mouseReleaseEvent(QMouseEvent* e)
{
    // The result is kept until QFrame has handled the release, so OnClick runs last.
    const bool click = m_click.Release(e, this);
    QFrame::mouseReleaseEvent(e);
    if (click)
        Fire(OnClick, this);
}
