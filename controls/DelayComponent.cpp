/*
 * Lets the user set two delays, A and B, in one of four units, by typing, by arrow buttons or by
 * dragging a picture along a strip. Each input handler finds its delay with indexOf, stores the
 * number in m_current and m_value, rewrites the text, moves the picture and calls Change. The
 * strip runs backwards: zero is at the right end and the unit's maximum at the left. Both delays
 * share one unit and its maximum in m_max, which must match m_unitIndex before a picture is
 * placed.
 */
#include "controls/DelayComponent.h"
#include "controls/FloatText.h"
#include "platform/widgets/Edits.h"
#include "platform/widgets/Graphics.h"
#include "platform/widgets/UpDown.h"
#include <QEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdint>

namespace {
// Each row holds the radio caption, the suffix put after the number, the largest value and the
// step of one arrow click. The row order is the order of the radio buttons, so a row's index is
// also the unit index.
const TDelayComponent::Unit kUnits[TDelayComponent::UnitCount] = {
    {"Meters", "m", 900, 0.5L},
    {"Millimeters", "mm", 900000, 7.0L},
    {"Milliseconds", "ms", 2910, 1.0L},
    {"Microseconds", "us", 2912710, 21.0L},
};
// Names without a folder are looked up in the current working directory.
const char* const kPictureFiles[2] = {"blue.bmp", "red.bmp"};
}

const TDelayComponent::Unit& TDelayComponent::UnitAt(int index)
{
    // An index outside the table gives the first row, so the returned reference is valid for any
    // input.
    return kUnits[index >= 0 && index < UnitCount ? index : 0];
}

TDelayComponent::TDelayComponent(QWidget* parent, const QString& name) : TGroupBox(parent, name)
{
    resize(500, 150);
    SetCaption("Delay");
    m_strip = new TPanel(this);
    m_strip->SetColor(0x00FFFF);
    m_strip->SetBevelOuter(TBevel::bvNone);
    m_unitChoice = new TRadioGroup(this);
    m_unitChoice->SetColumns(4);
    const char* captions[2] = {" Delay A", " Delay B"};
    for (int k = 0; k < 2; ++k) {
        m_edits[k] = new TLabeledEdit(this);
        m_edits[k]->EditLabel()->SetCaption(captions[k]);
        m_edits[k]->resize(80, 22);
        // Every key, not only a typed character: Delete, cut and paste change the text too.
        m_edits[k]->OnKeyDown = [this](QObject* s, unsigned short& key, TShiftState shift) { EditKeyDown(s, key, shift); };
        m_edits[k]->installEventFilter(this);
        m_arrows[k] = new TUpDown(this);
        m_arrows[k]->SetTag(k);
        m_arrows[k]->SetMin(-32767);
        m_arrows[k]->SetMax(32767);
        m_arrows[k]->resize(16, 22);
        m_arrows[k]->OnClick = [this](QObject* s, TUDBtnType b) { UpDownClick(s, b); };
        m_pictures[k] = new TImage(m_strip);
        m_pictures[k]->SetStretch(true);
        m_pictures[k]->setAttribute(Qt::WA_TranslucentBackground);
        m_pictures[k]->installEventFilter(this);
    }
    m_unitChoice->OnClick = [this](QObject* s) { RadioGroup1Click(s); };
    // Runs while m_created is still false, which gives the arrows their first, full height. It
    // also sizes the pictures, and their positions depend on that size.
    LayOut();
    for (int k = 0; k < 2; ++k) {
        writeText(k);
        placePicture(k);
    }
    // The window exists once the control does here, so its creation work runs now.
    CreateWnd();
}

void TDelayComponent::CreateWnd()
{
    // The radio buttons must exist before one of them can be selected below.
    m_unitChoice->SetItems({kUnits[0].choice, kUnits[1].choice, kUnits[2].choice, kUnits[3].choice});
    const QColor fallback[2] = {QColor(40, 90, 220), QColor(220, 50, 40)};
    for (int k = 0; k < 2; ++k)
        m_pictures[k]->SetPicture(LoadPicture(kPictureFiles[k], fallback[k]));
    m_created = true;
    m_unitChoice->SetItemIndex(m_unitIndex);
    m_max = UnitAt(m_unitIndex).maximum;
}

// A picture file that cannot be read must not stop the control: a plain thumb of our own.
QPixmap TDelayComponent::LoadPicture(const QString& file, const QColor& fallback)
{
    QPixmap pm;
    // A missing file or a folder is not opened; a file that opens but does not decode leaves the
    // pixmap null and ends in the same fallback.
    if (QFileInfo(file).isFile()) {
        QImageReader reader(file);
        const QImage img = reader.read();
        if (!img.isNull())
            pm = QPixmap::fromImage(img);
    }
    if (pm.isNull()) {
        pm = QPixmap(32, 32);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(fallback);
        p.setPen(QPen(fallback.darker(160), 2));
        p.drawRoundedRect(QRectF(3, 3, 26, 26), 6, 6);
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(16, 8, 16, 24);
    }
    return pm;
}

void TDelayComponent::SetUnitIndex(int index)
{
    if (index == m_unitIndex || index < 0 || index >= UnitCount)
        return;
    m_unitIndex = index;
    m_unitChoice->SetItemIndex(index);
}

void TDelayComponent::setDelayValue(int k, long double v)
{
    // Brought up to date before the early return, so that even an unchanged value leaves the
    // maximum right for the current unit.
    m_max = UnitAt(m_unitIndex).maximum;
    if (v == m_value[k])
        return;
    // The value is stored as given, without a limit, and Change is not called: a value set by the
    // program is not reported back as user input.
    m_value[k] = v;
    m_current[k] = v;
    writeText(k);
    placePicture(k);
}

void TDelayComponent::SetChannelNum(int n)
{
    if (n == m_channelNum)
        return;
    m_channelNum = n;
    // Only the number 1 hides delay B; its value stays stored and returns with the controls.
    const bool showB = n != 1;
    m_pictures[1]->setVisible(showB);
    m_edits[1]->setVisible(showB);
    m_arrows[1]->setVisible(showB);
}

void TDelayComponent::SetUnitVisable(bool on)
{
    m_unitVisable = on;
    m_unitChoice->setVisible(on);
    LayOut();
}

void TDelayComponent::Change() { Fire(OnChange, this); }

void TDelayComponent::writeText(int k)
{
    m_edits[k]->SetText(FloatToText(m_current[k]) + UnitAt(m_unitIndex).suffix);
}

// Scales the distance from the maximum to the strip. With 225 of 900 and a span of 300 the left
// edge is (900 - 225) * 300 / 900 = 225; a value of 0 gives 300, the right end.
int TDelayComponent::PicturePosition(long double value, int maximum, int span)
{
    if (maximum <= 0 || span <= 0)
        return 0;
    const long double left = (maximum - value) * span / maximum;
    // Limited first, because converting a floating-point number that does not fit an int is
    // undefined.
    return int(std::clamp<long double>(left, -1e9L, 1e9L));
}

// The reverse of PicturePosition, in whole numbers: left 225 in a span of 300 with maximum 900
// gives 900 - 675 = 225. Dragging therefore never yields a fraction, though the arrows can step by
// 0.5. False leaves value untouched.
bool TDelayComponent::ValueAtPosition(int left, int maximum, int span, long double& value)
{
    if (span <= 0)
        return false;
    // In 64 bits: the microsecond maximum times a wide strip passes 32 bits.
    value = (long double)(int64_t(maximum) - (int64_t(left) * int64_t(maximum)) / int64_t(span));
    return true;
}

void TDelayComponent::placePicture(int k)
{
    // The picture's left edge can travel only over the part of the strip that its own width leaves
    // free.
    const int span = m_strip->width() - m_pictures[k]->width();
    m_pictures[k]->move(PicturePosition(m_current[k], m_max, span), m_pictures[k]->y());
}

int TDelayComponent::indexOf(QObject* sender) const
{
    for (int k = 0; k < 2; ++k)
        if (sender == m_edits[k] || sender == m_arrows[k] || sender == m_pictures[k])
            return k;
    return -1;
}

void TDelayComponent::UpDownClick(QObject* Sender, TUDBtnType Button)
{
    const int k = indexOf(Sender);
    if (k < 0)
        return;
    // Only the button direction counts, not the position the arrow control keeps. In metres 899.8
    // plus 0.5 stops at 900, and a step down from 0.2 stops at 0.
    const Unit& u = UnitAt(m_unitIndex);
    long double v = m_current[k];
    if (Button == TUDBtnType::btNext)
        v = std::min<long double>(v + u.step, u.maximum);
    else
        v = std::max<long double>(v - u.step, 0);
    m_current[k] = v;
    writeText(k);
    placePicture(k);
    // Set before Change, so that a handler of OnChange can tell which delay moved.
    m_channel = char(k);
    m_value[k] = v;
    Change();
}

void TDelayComponent::DelayMouseDown(QObject* Sender, TMouseButton, TShiftState, int X, int)
{
    const int k = indexOf(Sender);
    if (k < 0)
        return;
    m_grab[k] = X;
    m_dragging[k] = true;
}

void TDelayComponent::DelayMouseMove(QObject* Sender, TShiftState, int X, int)
{
    const int k = indexOf(Sender);
    if (k < 0 || !m_dragging[k])
        return;
    TImage* pic = m_pictures[k];
    const int span = m_strip->width() - pic->width();
    // A strip no wider than the picture leaves nowhere to drag.
    if (span <= 0)
        return;
    // X is measured inside the picture, which moves along with the drag, so the grab point is
    // subtracted each time. A picture at 100 grabbed at 10, with the mouse now at 25, goes to 115.
    const int newLeft = pic->x() + (X - m_grab[k]);
    const int maximum = UnitAt(m_unitIndex).maximum;
    long double v;
    int left;
    // Beyond either end the picture stops at the edge and the value is set to the exact limit.
    if (newLeft < 0) {
        left = 0;
        v = maximum;
    } else if (newLeft > span) {
        left = span;
        v = 0;
    } else {
        left = newLeft;
        ValueAtPosition(left, maximum, span, v);
    }
    pic->move(left, pic->y());
    m_current[k] = v;
    writeText(k);
    m_channel = char(k);
    m_value[k] = v;
    Change();
}

void TDelayComponent::DelayMouseUp(QObject* Sender, TMouseButton, TShiftState, int, int)
{
    const int k = indexOf(Sender);
    if (k >= 0)
        m_dragging[k] = false;
}

// Accepts digits followed by at most two unit letters, in either case: "12ms" and "12m" both give
// 12. A lone "m", a point, a sign or a space is refused. The letters are only removed, so the
// number counts in the unit now selected.
bool TDelayComponent::ParseTypedValue(const QString& text, long long& number)
{
    static const QString allowed = "0123456789MmUuSs";
    static const QString units = "MmSsUu";
    for (QChar c : text)
        if (!allowed.contains(c))
            return false;
    QString t = text;
    const bool lastIsUnit = !t.isEmpty() && units.contains(t.back());
    const bool secondLastIsUnit = t.size() >= 2 && units.contains(t.at(t.size() - 2));
    if (lastIsUnit)
        t.chop(1);
    if (secondLastIsUnit)
        t.chop(1);
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (!c.isDigit())
            return false;
    // Longer than any maximum: it becomes the maximum anyway.
    bool ok = false;
    // Up to 12 digits fit a long long easily; longer text skips the conversion, which could
    // overflow.
    number = t.size() > 12 ? 999999999999LL : t.toLongLong(&ok);
    return t.size() > 12 || ok;
}

void TDelayComponent::EditKeyDown(QObject*, unsigned short& Key, TShiftState)
{
    // Any key but Enter (13) only marks the text as being edited; nothing is stored until Enter.
    if (Key != 13) {
        m_editing = true;
        return;
    }
    Key = 0;
    m_max = UnitAt(m_unitIndex).maximum;
    // Enter takes over both edits, whichever has the focus, so one key press can call Change
    // twice.
    for (int k = 0; k < 2; ++k) {
        QString text = m_edits[k]->Text();
        if (text.isEmpty())
            text = FloatToText(m_current[k]) + UnitAt(m_unitIndex).suffix;
        long long n = 0;
        // Refused text is replaced by the current value, which stays as it was. This also keeps a
        // fraction such as 0.5 in the other edit, since the parser takes no decimal point.
        if (!ParseTypedValue(text, n)) {
            writeText(k);
            continue;
        }
        if (n > m_max)
            n = m_max;
        m_current[k] = n;
        writeText(k);
        if (m_current[k] != m_value[k]) {
            m_value[k] = m_current[k];
            m_channel = char(k);
        }
        placePicture(k);
        Change();
    }
    m_editing = false;
}

void TDelayComponent::EditKeyExit(QObject*)
{
    if (!m_editing)
        return;
    // Leaving an edit without Enter drops what was typed and shows the stored values again in
    // both.
    writeText(0);
    writeText(1);
    m_editing = false;
}

void TDelayComponent::RadioGroup1Click(QObject*)
{
    if (m_unitChoice->ItemIndex() < 0)
        return;
    m_unitIndex = m_unitChoice->ItemIndex();
    m_max = UnitAt(m_unitIndex).maximum;
    // The numbers are not converted here. The handler runs after the unit and maximum have changed
    // and before the redraw, so values it sets through setDelayValue are shown in the new unit.
    Fire(OnRadioGroup1Click, this);
    writeText(0);
    writeText(1);
    placePicture(0);
    placePicture(1);
}

// Places every child from the current size. At 500 by 150 with the units shown, the strip is 370
// by 70, the pictures are 35 square at y 0 and 35, and the edits start at y 26 and 61, centred on
// the quarter and three-quarter height of the strip.
void TDelayComponent::LayOut()
{
    const int W = width(), H = height();
    const int stripLeft = 20, stripTop = 20;
    const int stripW = std::max(0, W - 130);
    const int stripH = std::max(0, m_unitVisable ? H - 80 : H - 30);
    m_strip->setGeometry(stripLeft, stripTop, stripW, stripH);
    if (m_unitVisable)
        m_unitChoice->setGeometry(stripLeft, H - 50, std::max(0, W - 40), 40);
    m_unitChoice->setVisible(m_unitVisable);
    for (int k = 0; k < 2; ++k) {
        TLabeledEdit* e = m_edits[k];
        const int top = (2 * k + 1) * stripH / 4 + stripTop - e->height() / 2;
        e->setGeometry(stripLeft + stripW + 10, top, 80, 22);
        // At construction the arrows are as high as the edit; laid out again, 3 less.
        const int arrowH = m_created ? e->height() - 3 : e->height();
        m_arrows[k]->setGeometry(e->x() + e->width() - 16 - 1, top + 2, 16, arrowH);
        // The arrows lie over the right end of the edit and must be above it to be seen and
        // clicked.
        m_arrows[k]->raise();
        const int side = stripH / 2;
        // Resized before placePicture, which takes the free span from the picture's width.
        m_pictures[k]->resize(side, side);
        m_pictures[k]->move(m_pictures[k]->x(), k * stripH / 2);
        placePicture(k);
    }
}

void TDelayComponent::paintEvent(QPaintEvent* e)
{
    TGroupBox::paintEvent(e);
    // Laying out again on each paint lets the children follow a changed size of the box.
    LayOut();
}

void TDelayComponent::showEvent(QShowEvent* e)
{
    TGroupBox::showEvent(e);
    LayOut();
}

bool TDelayComponent::eventFilter(QObject* watched, QEvent* e)
{
    const int k = indexOf(watched);
    if (k >= 0 && watched == m_pictures[k]) {
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(e);
            DelayMouseDown(watched, MouseButtonOf(me), ShiftStateOf(me), int(me->position().x()), int(me->position().y()));
            // Mouse events on a picture end here; the picture itself does not get them.
            return true;
        }
        case QEvent::MouseMove: {
            auto* me = static_cast<QMouseEvent*>(e);
            DelayMouseMove(watched, ShiftStateOf(me), int(me->position().x()), int(me->position().y()));
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(e);
            DelayMouseUp(watched, MouseButtonOf(me), ShiftStateOf(me), int(me->position().x()), int(me->position().y()));
            return true;
        }
        default: break;
        }
    }
    // Focus loss is only observed: the event still goes on, so the edit can do its own work for
    // it.
    if (k >= 0 && watched == m_edits[k] && e->type() == QEvent::FocusOut)
        EditKeyExit(watched);
    return TGroupBox::eventFilter(watched, e);
}
