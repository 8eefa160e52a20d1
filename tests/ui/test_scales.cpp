// The fader and meter scales, drawn offscreen and read back pixel by pixel.
#include "SyncWindowFixture.h"
#include "ui/FrmainLayout.h"
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QImage Render(QWidget* box)
{
    QImage img(box->size(), QImage::Format_RGB32);
    img.fill(Qt::magenta);   // whatever the box leaves unpainted shows
    box->render(&img);
    return img;
}

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kWhite = qRgb(255, 255, 255);

using ScaleTest = WindowTest;

TEST_F(ScaleTest, FaderScaleTicksAndInfinitySitWhereTheScaleSays)
{
    const QImage img = Render(C<QWidget>("PaintBox3"));
    const QRgb face = ToQColor(clBtnFace).rgb();
    const struct {
        int x, y;
        QRgb colour;
    } points[] = {
        // "10": its ticks end one pixel before their end points.
        {15, 8, kBlack}, {24, 8, kBlack}, {25, 8, face}, {14, 8, face}, {38, 8, kBlack}, {45, 8, kBlack}, {46, 8, face},
        {14, 19, kBlack}, {22, 19, kBlack}, {23, 19, face}, {47, 23, kBlack}, {48, 23, face},
        // 0 dB: blue, two rows (44 and 45), nothing around.
        {14, 44, kBlue}, {14, 45, kBlue}, {24, 44, kBlue}, {24, 45, kBlue}, {25, 45, face}, {13, 45, face},
        {14, 43, face}, {14, 46, face}, {28, 45, face}, {32, 44, kBlue}, {47, 45, kBlue}, {48, 45, face},
        // "-5": the left tick at y 55, the right one at y 59.
        {14, 55, kBlack}, {24, 55, kBlack}, {32, 55, face}, {14, 59, face}, {32, 59, kBlack}, {47, 59, kBlack},
        // The pen is black and one pixel again after the 0 dB row.
        {16, 67, kBlack}, {16, 66, face}, {16, 68, face},
        {18, 127, kBlack}, {17, 127, face}, {16, 131, kBlack}, {47, 131, kBlack}, {48, 131, face},
        // Infinity: two 6-pixel rings side by side, filled with the box colour, then its ticks.
        {3, 142, kBlack}, {8, 142, kBlack}, {9, 142, kBlack}, {14, 142, kBlack}, {2, 142, face}, {15, 142, face},
        {5, 140, kBlack}, {5, 145, kBlack}, {3, 140, face}, {6, 143, face}, {11, 143, face},
        {16, 140, kBlack}, {24, 140, kBlack}, {25, 140, face}, {38, 140, kBlack}, {47, 140, kBlack}, {48, 140, face},
        // Below and right of the scale: the box's own colour.
        {52, 100, face}, {30, 144, face},
    };
    for (const auto& p : points)
        EXPECT_EQ(img.pixel(p.x, p.y), p.colour) << "at (" << p.x << ", " << p.y << ")";

    // Only the four colours; red only in the "0" drawn from (5, 39); blue only in the two
    // ticks of the 0 dB row.
    bool sawRed = false, sawText = false;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            ASSERT_TRUE(c == face || c == kBlack || c == kRed || c == kBlue) << "at (" << x << ", " << y << ")";
            if (c == kRed) {
                sawRed = true;
                EXPECT_TRUE(x >= 5 && x < 14 && y >= 39 && y < 53) << "red at (" << x << ", " << y << ")";
            }
            if (c == kBlue) {
                const bool onTick = (y == 44 || y == 45) && ((x >= 14 && x < 25) || (x >= 32 && x < 48));
                EXPECT_TRUE(onTick) << "blue at (" << x << ", " << y << ")";
            }
            // The "10" at (0, 2) in the window text colour.
            if (c == kBlack && x < 13 && y >= 2 && y < 14)
                sawText = true;
        }
    EXPECT_TRUE(sawRed);
    EXPECT_TRUE(sawText);
}

TEST_F(ScaleTest, MeterScaleNumbersStandWhereTheScaleSays)
{
    auto* box = C<QWidget>("pbx");
    ASSERT_EQ(box->size(), QSize(20, 170));
    const QImage img = Render(box);

    // The same numbers drawn by hand at the places the scale gives for a 20-pixel box.
    QImage expected(20, 170, QImage::Format_RGB32);
    expected.fill(Qt::black);
    {
        QPainter p(&expected);
        QFont f(InstalledFontFamily("Arial"));
        f.setPointSize(7);
        f.setStyleStrategy(QFont::NoAntialias);
        p.setFont(f);
        p.setPen(Qt::white);
        const struct {
            const char* text;
            int x, y;
        } marks[] = {{"CliP", 3, 0}, {"13", 5, 16},   {"7", 7, 33},    {"2", 7, 50},   {"-2", 5, 72},
                     {"-7", 5, 94},  {"-13", 3, 116}, {"-20", 3, 138}, {"-30", 3, 160}};
        for (const auto& m : marks)
            p.drawText(QRect(m.x, m.y, 200, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, m.text);
    }
    int white = 0;
    for (int y = 0; y < 170; ++y)
        for (int x = 0; x < 20; ++x) {
            ASSERT_EQ(img.pixel(x, y), expected.pixel(x, y)) << "at (" << x << ", " << y << ")";
            white += img.pixel(x, y) == kWhite;
        }
    EXPECT_GT(white, 0);
    // The four meter scales are one picture.
    for (const char* name : {"PaintBox1", "PaintBox2", "PaintBox42"})
        EXPECT_EQ(Render(C<QWidget>(name)), img) << name;
}

// The scale is drawn once and copied from then on: every strip shows the same picture, and
// a box of another look (colour, font colour) gets a picture of its own.
TEST_F(ScaleTest, EveryFaderScaleShowsOnePictureAndAnotherLookItsOwn)
{
    const QImage first = Render(C<QWidget>("PaintBox3"));
    for (const FmainLayout::StripRow& s : FmainLayout::Strips()) {
        const QString name = QString("PaintBox%1").arg(s.paintBox);
        EXPECT_EQ(Render(C<QWidget>(name)), first) << name.toStdString();
    }

    auto* other = C<TPaintBox>("PaintBox4");
    ASSERT_NE(other, nullptr);
    other->SetColor(clWhite);
    other->SetFontColor(clBlue);
    const QImage img = Render(other);
    const QRgb face = ToQColor(clBtnFace).rgb();
    // The box colour turns white and the numbers blue; the ticks and the red 0 stay.
    int textPixels = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb was = first.pixel(x, y), now = img.pixel(x, y);
            if (was == face)
                EXPECT_EQ(now, kWhite) << "at (" << x << ", " << y << ")";
            else if (was == kBlack && now == kBlue)
                ++textPixels;
            else
                EXPECT_EQ(now, was) << "at (" << x << ", " << y << ")";
        }
    for (const QPoint tick : {QPoint(15, 8), QPoint(38, 8), QPoint(16, 67), QPoint(47, 131), QPoint(3, 142)})
        EXPECT_EQ(img.pixel(tick), kBlack) << "tick at (" << tick.x() << ", " << tick.y() << ")";
    EXPECT_GT(textPixels, 0);
    EXPECT_EQ(Render(C<QWidget>("PaintBox3")), first) << "the first look is kept as it was";
}

}
