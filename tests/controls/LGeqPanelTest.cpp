// The graphic-EQ scale panel: where its texts and lines go, and what it never draws.
// The panel's own colour is set apart from the button face here, so that every text's
// cell (filled with the button face) shows where the text was placed.
#include "controls/LGeqPanel.h"
#include "platform/widgets/Colors.h"
#include <QImage>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

const QColor kPanel(255, 255, 255);

QImage Picture(LGeqPanel& panel)
{
    QPalette pal = panel.palette();
    pal.setColor(QPalette::Window, kPanel);
    panel.setPalette(pal);
    return panel.grab().toImage();
}

bool IsFace(const QImage& img, int x, int y) { return img.pixelColor(x, y) == ToQColor(clBtnFace); }

// A text cell starts at (x, y): face there, panel colour just left of it and just above it.
::testing::AssertionResult CellStartsAt(const QImage& img, int x, int y)
{
    if (!IsFace(img, x, y))
        return ::testing::AssertionFailure() << "no text cell at " << x << "," << y;
    if (img.pixelColor(x - 1, y) != kPanel || img.pixelColor(x, y - 1) != kPanel)
        return ::testing::AssertionFailure() << "the cell at " << x << "," << y << " starts elsewhere";
    return ::testing::AssertionSuccess();
}

TEST(LGeqPanel, IsBuiltAtTheFormsSize)
{
    LGeqPanel panel;
    EXPECT_EQ(panel.size(), QSize(666, 231));
    EXPECT_EQ(LGeqPanel::BandLabels().size(), 31);
    EXPECT_EQ(LGeqPanel::BandLabels().first(), "20");
    EXPECT_EQ(LGeqPanel::BandLabels().last(), "20K");
}

TEST(LGeqPanel, ScaleTextsSitAtTheirCorners)
{
    LGeqPanel panel;
    const QImage img = Picture(panel);
    struct Case {
        int x, y;
    };
    // The dB column; " 0" keeps its blank and starts two pixels right of the others.
    for (const Case& c : {Case{1, 5}, Case{1, 30}, Case{1, 46}, Case{1, 62}, Case{1, 78}, Case{3, 94}, Case{1, 110},
                          Case{1, 126}, Case{1, 142}, Case{1, 160}})
        EXPECT_TRUE(CellStartsAt(img, c.x, c.y));
    EXPECT_FALSE(IsFace(img, 2, 95));
    // Band numbers along the top at 20b + 15.
    for (int b : {1, 2, 16, 31})
        EXPECT_TRUE(CellStartsAt(img, 20 * b + 15, 12)) << "band " << b;
    // Labels: band 1 at x 35, band b at 20b + 10; odd bands on the upper row, even on the lower.
    EXPECT_TRUE(CellStartsAt(img, 35, 170));
    for (int b : {2, 3, 18, 30, 31})
        EXPECT_TRUE(CellStartsAt(img, 20 * b + 10, b % 2 ? 170 : 185)) << "band " << b;
    EXPECT_FALSE(IsFace(img, 20 * 3 + 10, 186));
}

TEST(LGeqPanel, LinesAndNothingPastTheLastBand)
{
    LGeqPanel panel;
    const QImage img = Picture(panel);
    for (int y : {0, 100, 230})
        EXPECT_EQ(img.pixelColor(22, y), QColor(Qt::black)) << y;
    for (int x : {1, 300, 665})
        EXPECT_EQ(img.pixelColor(x, 26), QColor(Qt::black)) << x;
    EXPECT_NE(img.pixelColor(0, 26), QColor(Qt::black));
    // Where a 32nd label would go (x 650 on the lower row) nothing is drawn.
    for (int x = 645; x < 666; ++x)
        for (int y = 185; y < 200; ++y)
            ASSERT_EQ(img.pixelColor(x, y), kPanel) << x << "," << y;
}

// The group box's frame and caption are not drawn: a caption changes nothing, and the
// edges are the panel's colour.
TEST(LGeqPanel, NeitherCaptionNorFrameIsDrawn)
{
    LGeqPanel plain, captioned;
    captioned.SetCaption("LGeqPanel1");
    const QImage a = Picture(plain), b = Picture(captioned);
    EXPECT_EQ(a, b);
    for (QPoint p : {QPoint(665, 100), QPoint(300, 230), QPoint(300, 0), QPoint(0, 200)})
        EXPECT_EQ(a.pixelColor(p), kPanel) << p.x() << "," << p.y();
}

}
