/*
 * Keeps an integer stepped by two arrow buttons, and pairs a text box with two buttons that carry
 * no number of their own. In TUpDown an arrow press runs through UserClick, which limits the
 * proposed value, lets OnChangingEx refuse it, stores it and then raises OnClick. The setters
 * write the position directly and stay silent. place() lays out the arrows and is called again
 * whenever size or orientation changes. TsSpinEdit just passes its clicks on as OnUpClick and
 * OnDownClick.
 */
#include "platform/widgets/UpDown.h"
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

TUpDown::TUpDown(QWidget* parent, const QString& name) : QWidget(parent), TControl(this)
{
    setObjectName(name);
    resize(17, 25);
}

// The arrow buttons are made when the up-down is first shown: most up-downs of the window
// sit on pages that are never opened in a session, and three widgets each cost at start-up.
void TUpDown::makeButtons()
{
    if (m_up)
        return;
    m_up = new QToolButton(this);
    m_down = new QToolButton(this);
    for (QToolButton* b : {m_up, m_down}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    connect(m_up, &QToolButton::clicked, this, [this] { UserClick(TUDBtnType::btNext); });
    connect(m_down, &QToolButton::clicked, this, [this] { UserClick(TUDBtnType::btPrev); });
    place();
    // Qt leaves a child hidden when it is created after its parent became visible, so both need an
    // explicit show.
    m_up->show();
    m_down->show();
}

void TUpDown::showEvent(QShowEvent* e)
{
    makeButtons();
    QWidget::showEvent(e);
}

// Min and Max are set one at a time and may be reversed for a while, and std::clamp is undefined
// when low exceeds high. SetMin(200) with Max still 100 gives the range 100..200, so position 0
// becomes 100.
int TUpDown::clamped(int v) const { return std::clamp(v, std::min(m_min, m_max), std::max(m_min, m_max)); }

void TUpDown::SetPosition(int v) { m_position = clamped(v); }

void TUpDown::SetMin(int v)
{
    m_min = v;
    m_position = clamped(m_position);
}

void TUpDown::SetMax(int v)
{
    m_max = v;
    m_position = clamped(m_position);
}

void TUpDown::SetOrientation(TOrientation o)
{
    m_orientation = o;
    place();
}

void TUpDown::UserClick(TUDBtnType button)
{
    const bool up = button == TUDBtnType::btNext;
    // With Max 100 and increment 5, 98 proposes 100. At 100 the handler is still asked, about 100
    // itself, but no OnClick follows.
    const int proposed = clamped(m_position + (up ? m_increment : -m_increment));
    bool allow = true;
    Fire(OnChangingEx, this, allow, proposed, up ? TUpDownDirection::updUp : TUpDownDirection::updDown);
    if (!allow || proposed == m_position)
        return;
    m_position = proposed;
    Fire(OnClick, this, button);
}

void TUpDown::resizeEvent(QResizeEvent*) { place(); }

void TUpDown::place()
{
    // Resizing or SetOrientation can come before the first show; makeButtons calls place() itself.
    if (!m_up)
        return;
    if (m_orientation == TOrientation::Vertical) {
        m_up->setArrowType(Qt::UpArrow);
        m_down->setArrowType(Qt::DownArrow);
        const int h = height() / 2;
        m_up->setGeometry(0, 0, width(), h);
        // The second button takes the odd pixel: height 25 splits into 12 and 13.
        m_down->setGeometry(0, h, width(), height() - h);
    } else {
        m_up->setArrowType(Qt::RightArrow);
        m_down->setArrowType(Qt::LeftArrow);
        const int w = width() / 2;
        m_down->setGeometry(0, 0, w, height());
        m_up->setGeometry(w, 0, width() - w, height());
    }
}

TsSpinEdit::TsSpinEdit(QWidget* parent, const QString& name)
    : QWidget(parent), TControl(this), m_edit(new QLineEdit(this)), m_up(new QToolButton(this)),
      m_down(new QToolButton(this))
{
    setObjectName(name);
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {m_up, m_down})
        b->setFocusPolicy(Qt::NoFocus);
    connect(m_up, &QToolButton::clicked, this, [this] { UserClickUp(); });
    connect(m_down, &QToolButton::clicked, this, [this] { UserClickDown(); });
    resize(80, 21);
}

QString TsSpinEdit::Text() const { return m_edit->text(); }
void TsSpinEdit::SetText(const QString& t) { m_edit->setText(t); }
bool TsSpinEdit::ReadOnly() const { return m_edit->isReadOnly(); }
void TsSpinEdit::SetReadOnly(bool on) { m_edit->setReadOnly(on); }
void TsSpinEdit::UserClickUp() { Fire(OnUpClick, this); }
void TsSpinEdit::UserClickDown() { Fire(OnDownClick, this); }

void TsSpinEdit::resizeEvent(QResizeEvent*)
{
    const int bw = 16, h = height() / 2;
    m_edit->setGeometry(0, 0, std::max(0, width() - bw), height());
    m_up->setGeometry(width() - bw, 0, bw, h);
    m_down->setGeometry(width() - bw, h, bw, height() - h);
}
