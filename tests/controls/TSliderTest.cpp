// The graphic-EQ band fader: clamping, the thumb rectangle its paint stores, its picture,
// and the mouse events it leaves to its owner.
#include "../platform/WidgetInput.h"
#include "controls/TSlider.h"
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <vector>

using namespace WidgetInput;

namespace {

QPixmap SolidThumb(int w, int h, QColor c = Qt::red)
{
    QPixmap p(w, h);
    p.fill(c);
    return p;
}

// A fader as the main window's form stores it: 17 x 126, thumb 16 x 30, Max 48, Ratio 2.
void MakeFormFader(TSlider& s)
{
    s.SetBounds(0, 0, 17, 126);
    s.SetImage(SolidThumb(16, 30));
    s.SetMax(48);
    s.SetRatio(2);
    s.SetPos(24);
}

struct Rect {
    int left, right, top, bottom;
};
Rect ThumbOf(const TSlider& s) { return {s.ThumbLeft(), s.ThumbRight(), s.ThumbTop(), s.ThumbBottom()}; }
bool operator==(const Rect& a, const Rect& b)
{
    return a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom;
}
void PrintTo(const Rect& r, std::ostream* os)
{
    *os << "(" << r.left << ".." << r.right << ", " << r.top << ".." << r.bottom << ")";
}

TEST(TSlider, BuiltInCodeItStartsWithItsOwnDefaults)
{
    TSlider s;
    EXPECT_EQ(s.Position(), 10);
    EXPECT_EQ(s.Max(), 150);
    EXPECT_EQ(s.Min(), 0);
    EXPECT_EQ(s.Ratio(), 1.5);
    EXPECT_TRUE(s.ThumbImage().isNull());
}

TEST(TSlider, SetPosClampsIntoMinAndMax)
{
    struct Case {
        int min, max, value, position;
    };
    for (const Case& c : {Case{0, 48, 60, 48}, Case{0, 48, -3, 0}, Case{0, 48, 17, 17}, Case{0, 48, 48, 48},
                          Case{5, 24, 2, 5}, Case{5, 24, 25, 24}, Case{0, 24, 1000000, 24}}) {
        TSlider s;
        s.SetMin(c.min);
        s.SetMax(c.max);
        s.SetPos(c.value);
        EXPECT_EQ(s.Position(), c.position) << c.min << ".." << c.max << " <- " << c.value;
    }
}

// Neither SetMax nor SetMin moves the position back into the range: the thumb is drawn
// where the position puts it, past the track's end or above Min.
TEST(TSlider, RangeSettersLeaveThePositionWhereItIs)
{
    TSlider s;
    MakeFormFader(s);
    s.SetPos(40);
    s.SetMax(24);
    EXPECT_EQ(s.Position(), 40);
    EXPECT_EQ(s.ThumbTop(), 80);   // below the track, which now ends at 15 + 48
    s.SetPos(40);
    EXPECT_EQ(s.Position(), 24);

    // Min does not move the drawing: position 0 keeps the thumb's top at the control's top.
    s.SetPos(0);
    s.SetMin(10);
    EXPECT_EQ(s.Position(), 0);
    EXPECT_EQ(s.ThumbTop(), 0);
}

TEST(TSlider, ThumbRectangleFollowsWidthPictureRatioAndPosition)
{
    struct Case {
        int width, thumbW, thumbH;
        double ratio;
        int position;
        Rect thumb;
    };
    const Case cases[] = {
        {17, 16, 30, 2, 0, {0, 16, 0, 30}},   {17, 16, 30, 2, 24, {0, 16, 48, 78}},
        {17, 16, 30, 2, 48, {0, 16, 96, 126}}, {17, 16, 30, 4, 12, {0, 16, 48, 78}},
        {17, 15, 30, 2, 5, {1, 16, 10, 40}},  {20, 7, 9, 1.5, 3, {7, 14, 4, 13}},   // 4.5 cut to 4
    };
    for (const Case& c : cases) {
        TSlider s;
        s.SetBounds(0, 0, c.width, 126);
        s.SetImage(SolidThumb(c.thumbW, c.thumbH));
        s.SetMax(48);
        s.SetRatio(c.ratio);
        s.SetPos(c.position);
        EXPECT_EQ(ThumbOf(s), c.thumb) << "width " << c.width << ", position " << c.position;
    }
}

// The track runs from (8, 15) to (8, 111) on a form fader; the picture is drawn at the
// stored rectangle; the paint box's own paint step runs last, on top of the copy.
TEST(TSlider, PaintsTrackThumbThenTheOwnersPaint)
{
    QWidget host;
    host.resize(40, 140);
    TSlider s(&host);
    MakeFormFader(s);
    s.SetPos(48);   // thumb 96..125, clear of most of the track
    bool ownerPainted = false;
    s.OnPaint = [&](QObject*, QPainter& canvas) {
        ownerPainted = true;
        canvas.fillRect(QRect(14, 0, 3, 3), Qt::blue);
    };
    host.show();
    const QImage img = s.grab().toImage();
    ASSERT_EQ(img.size(), QSize(17, 126));
    EXPECT_TRUE(ownerPainted);
    for (int y : {15, 50, 95})
        EXPECT_EQ(img.pixelColor(8, y), QColor(Qt::black)) << y;
    EXPECT_NE(img.pixelColor(8, 14), QColor(Qt::black));
    EXPECT_NE(img.pixelColor(7, 50), QColor(Qt::black));
    for (QPoint p : {QPoint(0, 96), QPoint(15, 96), QPoint(8, 125)})
        EXPECT_EQ(img.pixelColor(p), QColor(Qt::red)) << p.x() << "," << p.y();
    EXPECT_NE(img.pixelColor(16, 96), QColor(Qt::red));
    EXPECT_NE(img.pixelColor(8, 95), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(15, 1), QColor(Qt::blue));

    // After SetMax(24) the track ends at 15 + 48, and a thumb at 40 lies below it.
    s.SetMax(24);
    s.SetRatio(2);
    QCoreApplication::processEvents();
    const QImage shorter = s.grab().toImage();
    EXPECT_EQ(shorter.pixelColor(8, 63), QColor(Qt::black));
    EXPECT_NE(shorter.pixelColor(8, 70), QColor(Qt::black));
}

// Faders given one picture share it rather than each holding a copy, and it stays theirs:
// what the caller paints on its picture afterwards reaches no fader.
TEST(TSlider, FadersShareOnePictureThatTheCallerCannotChange)
{
    QPixmap thumb = SolidThumb(16, 30, Qt::red);
    TSlider a, b;
    MakeFormFader(a);
    MakeFormFader(b);
    a.SetImage(thumb);
    b.SetImage(thumb);
    EXPECT_EQ(a.ThumbImage().cacheKey(), thumb.cacheKey());
    EXPECT_EQ(b.ThumbImage().cacheKey(), thumb.cacheKey());

    {
        QPainter p(&thumb);
        p.fillRect(thumb.rect(), Qt::green);
    }
    for (const TSlider* s : {&a, &b}) {
        const QImage kept = s->ThumbImage().toImage();
        EXPECT_EQ(kept.pixelColor(8, 15), QColor(Qt::red));
        EXPECT_NE(s->ThumbImage().cacheKey(), thumb.cacheKey());
    }
    // The faders still share theirs.
    EXPECT_EQ(a.ThumbImage().cacheKey(), b.ThumbImage().cacheKey());
    const QImage drawn = a.grab().toImage();
    EXPECT_EQ(drawn.pixelColor(8, a.ThumbTop() + 15), QColor(Qt::red));
}

// Every setter repaints the control it changed, and only that one.
TEST(TSlider, ASetterRepaintsOnlyItsOwnControl)
{
    QWidget host;
    host.resize(60, 140);
    TSlider a(&host), b(&host);
    MakeFormFader(a);
    MakeFormFader(b);
    b.SetLeft(20);
    int paintsA = 0, paintsB = 0;
    a.OnPaint = [&](QObject*, QPainter&) { ++paintsA; };
    b.OnPaint = [&](QObject*, QPainter&) { ++paintsB; };
    host.show();
    QCoreApplication::processEvents();
    const std::vector<std::function<void()>> setters = {
        [&] { a.SetPos(3); }, [&] { a.SetMax(24); }, [&] { a.SetMin(1); }, [&] { a.SetRatio(4); },
        [&] { a.SetImage(SolidThumb(16, 30, Qt::green)); }};
    for (size_t i = 0; i < setters.size(); ++i) {
        paintsA = paintsB = 0;
        setters[i]();
        QCoreApplication::processEvents();
        EXPECT_GE(paintsA, 1) << i;
        EXPECT_EQ(paintsB, 0) << i;
    }
}

// The control does not react to the mouse: its events go to the owner's handlers,
// moves without a button included, and the thumb stays where it is.
TEST(TSlider, MouseEventsAreTheOwners)
{
    TSlider s;
    MakeFormFader(s);
    QStringList seen;
    s.OnMouseDown = [&](QObject* sender, TMouseButton b, TShiftState sh, int x, int y) {
        seen << QString("down %1 %2 %3 %4").arg(sender == &s).arg(int(b)).arg(bool(sh & ssLeft)).arg(x * 1000 + y);
    };
    s.OnMouseMove = [&](QObject*, TShiftState sh, int x, int y) {
        seen << QString("move %1 %2").arg(bool(sh & ssLeft)).arg(x * 1000 + y);
    };
    s.OnMouseUp = [&](QObject*, TMouseButton b, TShiftState sh, int x, int y) {
        seen << QString("up %1 %2 %3").arg(int(b)).arg(bool(sh & ssLeft)).arg(x * 1000 + y);
    };
    Press(&s, QPoint(8, 60));
    Move(&s, QPoint(8, 20));
    Release(&s, QPoint(9, 200));   // below the control: the press kept the mouse
    QMouseEvent hover(QEvent::MouseMove, QPointF(3, 4), QPointF(3, 4), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&s, &hover);
    Press(&s, QPoint(8, 60), Qt::RightButton);
    EXPECT_EQ(seen, (QStringList{"down 1 0 1 8060", "move 1 8020", "up 0 0 9200", "move 0 3004", "down 1 1 0 8060"}));
    EXPECT_EQ(s.Position(), 24);
}

}
