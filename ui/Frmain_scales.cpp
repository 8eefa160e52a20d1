// The fixed dB scales beside the faders (shtpbxPaint) and the master meters (pbxPaint).
// Each paint shows the whole scale on the paint box that asked for it; nothing is read
// from the console model. The fader scale is drawn once per look and copied from then on.
#include "platform/widgets/Widgets.h"
#include "ui/Frmain.h"
#include <QImage>
#include <QPainter>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// The scales are small: plain pixels, as the class library draws them, so each mark keeps
// its one colour.
QFont ScaleFont(const QFont& from, int pointSize)
{
    QFont f = from;
    f.setFamily(InstalledFontFamily("Arial"));
    f.setPointSize(pointSize);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

// A text with its top-left corner at (x, y), in the given colour.
void TextAt(QPainter& c, int x, int y, const QString& text, const QColor& colour)
{
    c.setPen(colour);
    c.drawText(QRect(x, y, 200, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

// A line from (x1, y) to (x2, y) whose end point is not drawn: the pixels x1 .. x2 - 1.
// A pen of width w covers w rows centred on y, the extra row above (y - 1 and y for 2).
void Tick(QPainter& c, int x1, int x2, int y, const QColor& colour, int width)
{
    if (x2 <= x1 || width <= 0)
        return;
    c.fillRect(QRect(x1, y - width / 2, x2 - x1, width), colour);
}

struct ScaleTick {
    int x1, x2, y;
};

struct ScaleRow {
    const char* text;
    int x, y;
    std::initializer_list<ScaleTick> ticks;
};

// The fader scale, top to bottom, each row's ticks in drawing order.
const ScaleRow kFaderRows[] = {
    {"10", 0, 2, {{15, 25, 8}, {38, 46, 8}}},
    {"dB", 0, 14, {{14, 23, 19}, {38, 48, 19}, {14, 23, 23}, {38, 48, 23}}},
    {"5", 5, 27, {{14, 23, 31}, {14, 23, 35}, {32, 48, 31}, {32, 48, 35}}},
    {"0", 5, 39, {{14, 25, 45}, {32, 48, 45}}},
    {"-5", 0, 51, {{14, 25, 55}, {32, 48, 59}}},
    {"-10", 0, 63, {{16, 25, 67}, {32, 48, 67}, {16, 25, 71}, {32, 48, 71}}},
    {"-20", 0, 75, {{16, 25, 79}, {32, 48, 79}, {16, 25, 83}, {32, 48, 83}}},
    {"-30", 0, 87, {{18, 25, 91}, {38, 46, 91}, {16, 25, 95}, {32, 48, 95}}},
    {"-40", 0, 99, {{18, 25, 103}, {38, 46, 103}, {16, 25, 107}, {32, 48, 107}}},
    {"-50", 0, 111, {{18, 25, 115}, {38, 46, 115}, {16, 25, 119}, {32, 48, 119}}},
    {"-60", 0, 123, {{18, 25, 127}, {38, 46, 127}, {16, 25, 131}, {32, 48, 131}}},
};
// The 0 dB row stands out: red text, blue ticks twice as wide.
constexpr int kZeroRow = 3;
// The infinity sign at the foot: two ellipses side by side (right and bottom edges
// outside), then its ticks.
const QRect kInfinityLeft(QPoint(3, 140), QPoint(9, 146));
const QRect kInfinityRight(QPoint(9, 140), QPoint(15, 146));
const ScaleTick kInfinityTicks[] = {{16, 25, 140}, {38, 48, 140}};

// An ellipse inside the rectangle from its top-left corner up to, not including, its
// bottom-right corner, outlined with a one-pixel pen and filled with the canvas brush.
void EllipseIn(QPainter& c, const QRect& corners, const QColor& pen)
{
    c.setPen(QPen(pen, 1));
    c.drawEllipse(QRect(corners.left(), corners.top(), corners.width() - 2, corners.height() - 2));
}

// The fader scale itself, on a canvas that holds the paint box's font, font colour and brush.
void DrawFaderScale(QPainter& c, TColor fontColor)
{
    c.setFont(ScaleFont(c.font(), 8));
    QColor fontColour = ToQColor(fontColor);
    QColor penColour = ToQColor(clBlack);
    int penWidth = 1;

    for (int i = 0; i < int(std::size(kFaderRows)); ++i) {
        const ScaleRow& row = kFaderRows[i];
        const bool zero = i == kZeroRow;
        const QColor savedFont = fontColour, savedPen = penColour;
        if (zero) {
            fontColour = ToQColor(clRed);
            penColour = ToQColor(clBlue);
            penWidth = 2;
        }
        TextAt(c, row.x, row.y, row.text, fontColour);
        for (const ScaleTick& t : row.ticks)
            Tick(c, t.x1, t.x2, t.y, penColour, penWidth);
        if (zero) {
            penColour = savedPen;
            fontColour = savedFont;
            penWidth = 1;
        }
    }
    EllipseIn(c, kInfinityLeft, penColour);
    EllipseIn(c, kInfinityRight, penColour);
    for (const ScaleTick& t : kInfinityTicks)
        Tick(c, t.x1, t.x2, t.y, penColour, penWidth);
}

// The painted scales, one per look: the 43 boxes of the window share one picture, and a
// repaint under a moving fader only copies its pixels.
struct ScaleLook {
    QSize size;
    qreal ratio;
    QString font;
    QRgb fontColour, brush;
    Qt::BrushStyle brushStyle;
    bool operator==(const ScaleLook& o) const
    {
        return size == o.size && ratio == o.ratio && font == o.font && fontColour == o.fontColour &&
               brush == o.brush && brushStyle == o.brushStyle;
    }
};

const QImage& PaintedScale(const ScaleLook& look, const QFont& font, const QBrush& brush, TColor fontColor)
{
    // Few looks ever exist (one in the window); the list is searched, not hashed.
    static std::vector<std::pair<ScaleLook, QImage>> painted;
    for (const auto& [known, image] : painted)
        if (known == look)
            return image;
    // Every mark is drawn without smoothing, so each pixel is either the scale's or left
    // clear, and the copy lays the same pixels on the box as drawing there would.
    QImage image((QSizeF(look.size) * look.ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(look.ratio);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setFont(font);
        p.setBrush(brush);
        DrawFaderScale(p, fontColor);
    }
    painted.emplace_back(look, std::move(image));
    return painted.back().second;
}

}

void TFmain::shtpbxPaint(QObject* sender, QPainter& c)
{
    auto* box = qobject_cast<TPaintBox*>(sender);
    if (!box)
        return;
    const QFont canvasFont = c.font();
    const QBrush brush = c.brush();
    const ScaleLook look{box->size(), c.device() ? c.device()->devicePixelRatio() : 1.0, canvasFont.key(),
                         ToQColor(box->FontColor()).rgba(), brush.color().rgba(), brush.style()};
    c.drawImage(QPoint(0, 0), PaintedScale(look, canvasFont, brush, box->FontColor()));

    // The canvas is left as drawing the scale leaves it: the scale's font at the size it
    // had, a black pen one pixel wide.
    QFont f = ScaleFont(canvasFont, 8);
    if (canvasFont.pointSize() > 0)
        f.setPointSize(canvasFont.pointSize());
    c.setFont(f);
    c.setPen(QPen(ToQColor(clBlack), 1));
}

void TFmain::pbxPaint(QObject* sender, QPainter& c)
{
    auto* box = qobject_cast<TPaintBox*>(sender);
    if (!box)
        return;
    // The box's font colour is the canvas's from the next paint on; this paint takes it too.
    box->SetFontColor(clWhite);
    const QColor white = ToQColor(box->FontColor());
    c.setFont(ScaleFont(c.font(), 7));
    const int half = box->width() / 2;
    const struct {
        const char* text;
        int x, y;
    } marks[] = {
        {"CliP", 3, 0},        {"13", half - 5, 16}, {"7", half - 3, 33}, {"2", half - 3, 50}, {"-2", half - 5, 72},
        {"-7", half - 5, 94},  {"-13", 3, 116},      {"-20", 3, 138},     {"-30", 3, 160},
    };
    for (const auto& m : marks)
        TextAt(c, m.x, m.y, m.text, white);
}
