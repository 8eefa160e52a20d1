/*
 * Pins the defaults, setters and thumb drawing of TColorTrackBar, then the style switch of
 * TrhTrackBar. The thumb is checked twice: as numbers from ColorThumbShapeFor, and as pixels read
 * back from a bar rendered into an image, at offsets taken from ThumbRect. A change to the
 * rounding or the mark lengths therefore shows in both places. The TrhTrackBar test watches a
 * creation counter and the style bits instead.
 */
#include "controls/ColorTrackBar.h"
#include <QImage>
#include <gtest/gtest.h>

TEST(ColorTrackBar, NewControlIsVerticalInTheMiddleWithItsOwnDefaults)
{
    TColorTrackBar bar;
    EXPECT_EQ(bar.orientation(), Qt::Vertical);
    EXPECT_EQ(bar.Min(), 0);
    EXPECT_EQ(bar.Max(), 10);
    EXPECT_EQ(bar.Position(), 5);
    EXPECT_EQ(bar.ThumbColor(), 0x0000FFu);
    EXPECT_EQ(bar.LineLength(), 10);
    EXPECT_EQ(bar.ThumbLength(), 20);
    EXPECT_EQ(bar.TickMarks(), TTickMark::tmBoth);
    EXPECT_EQ(bar.TickStyle(), TTickStyle::tsNone);
    EXPECT_EQ(bar.tickPosition(), QSlider::NoTicks);

    // A range changed later does not move the thumb.
    bar.SetMax(100);
    EXPECT_EQ(bar.Position(), 5);
}

TEST(ColorTrackBar, SettersActOnlyOnAChange)
{
    TColorTrackBar bar;
    const int page = bar.pageStep();
    bar.SetLineLength(10);   // the value it has: no page-size change
    EXPECT_EQ(bar.pageStep(), page);
    bar.SetLineLength(7);
    EXPECT_EQ(bar.pageStep(), 7);
    bar.SetThumbLength(14);
    EXPECT_EQ(bar.ThumbLength(), 14);
    // Thumb length is measured across the bar, so on a vertical control it is the rectangle's
    // width.
    EXPECT_EQ(bar.ThumbRect().width(), 14);
}

TEST(ColorTrackBar, ThumbMarkIsLongOnlyForTheStandardLengths)
{
    struct Case { int length; int lineLength; int above; };
    const Case cases[] = {{17, 13, 2}, {18, 18, 3}, {19, 18, 3}, {20, 18, 3}, {21, 13, 2}};
    for (const Case& c : cases) {
        const ColorThumbShape s = ColorThumbShapeFor(10, 20, 30, 40, c.length);
        // 38.5 is cut to 38, so the mark sits in row 35 for lengths 18 to 20 and in row 36 for the
        // other two.
        const int innerBottom = int(40 - 1.5);
        EXPECT_EQ(s.lineTo.x() - s.lineFrom.x(), c.lineLength) << c.length;
        EXPECT_EQ(s.lineFrom.y(), innerBottom - c.above) << c.length;
        EXPECT_EQ(s.lineFrom.x(), 11);
    }
    const ColorThumbShape s = ColorThumbShapeFor(10, 20, 30, 40, 20);
    EXPECT_EQ(s.inner.left(), 11);
    EXPECT_EQ(s.inner.top(), 21);
    EXPECT_EQ(s.inner.right(), 28);    // right - 1, exclusive
    EXPECT_EQ(s.inner.bottom(), 37);   // 38 exclusive
    // This corner takes its column from the exclusive right edge, (11 + 29) / 2 = 20, but its row
    // from the last inner row, 37.
    EXPECT_EQ(s.triangle[2], QPoint((11 + 29) / 2, 37));
}

TEST(ColorTrackBar, PaintsItsThumbInItsColour)
{
    TColorTrackBar bar;
    bar.resize(40, 160);
    bar.SetThumbColor(0x00FF00);   // green
    QImage img(bar.size(), QImage::Format_ARGB32);
    img.fill(Qt::white);
    bar.render(&img);
    const QRect t = bar.ThumbRect();
    const QPoint inside(t.left() + 2, t.top() + 2);
    EXPECT_EQ(img.pixelColor(inside), QColor(0, 255, 0));
}

TEST(ColorTrackBar, ThumbMarkIsDrawnEighteenOrThirteenPixelsLong)
{
    // The mark runs from the inner rectangle's left for 18 pixels, 3 above its bottom, on
    // the standard lengths, and for 13 pixels, 2 above, on any other; its end point is not drawn.
    struct Case {
        int length, pixels, above;
    };
    const Case cases[] = {{17, 13, 2}, {18, 18, 3}, {20, 18, 3}, {21, 13, 2}};
    for (const Case& c : cases) {
        TColorTrackBar bar;
        bar.resize(40, 160);
        bar.SetThumbColor(0x00FF00);
        bar.SetThumbLength(c.length);
        QImage img(bar.size(), QImage::Format_ARGB32);
        img.fill(Qt::white);
        bar.render(&img);
        const QRect t = bar.ThumbRect();
        const int innerLeft = t.left() + 1, innerBottom = int(t.top() + t.height() - 1.5);
        const int row = innerBottom - c.above;
        int run = 0;
        // The width test stops the count at the image edge, before pixelColor is asked for a point
        // outside the picture.
        while (innerLeft + run < img.width() && img.pixelColor(innerLeft + run, row) == QColor(Qt::black))
            ++run;
        EXPECT_EQ(run, c.pixels) << "thumb length " << c.length;
        // A black pixel here would mean the mark starts further left and the run was counted
        // short.
        EXPECT_NE(img.pixelColor(innerLeft - 1, row), QColor(Qt::black)) << "thumb length " << c.length;
    }
}

TEST(RangeTrackBar, EnableRangeRecreatesWithTheStyleOnlyOnAChange)
{
    TrhTrackBar bar;
    const int created = bar.Generation();
    EXPECT_EQ(bar.Style() & TrhTrackBar::TBS_ENABLESELRANGE, 0u);
    bar.SetEnableRange(true);
    EXPECT_EQ(bar.Generation(), created + 1);
    EXPECT_NE(bar.Style() & TrhTrackBar::TBS_ENABLESELRANGE, 0u);
    bar.SetEnableRange(true);
    EXPECT_EQ(bar.Generation(), created + 1);
    bar.SetEnableRange(false);
    EXPECT_EQ(bar.Style() & TrhTrackBar::TBS_ENABLESELRANGE, 0u);
    // A style passed in with its low eight bits set must come back without the range bit, so
    // switching off clears the bit and does not merely leave it unset.
    EXPECT_EQ(bar.CreateParams(0xFFu) & TrhTrackBar::TBS_ENABLESELRANGE, 0u);
}
