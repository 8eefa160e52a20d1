/*
 * Draws the gate's and the compressor's transfer curves as pictures, from the threshold, ratio and
 * gain steps stored in g_mixer. Both functions make a black picture, draw the grid and then one
 * polyline. A size that is refused gives a null image, and an invalid channel gives the grid
 * alone. Picture y grows downwards, so levels are subtracted from the height.
 */
#include "ui/curves/TransferCurves.h"
#include "console/Channels.h"
#include "platform/widgets/Colors.h"
#include "ui/ValueTables.h"
#include <QPainter>
#include <QPolygon>
#include <cmath>

namespace {
constexpr TColor kGridColour = 0x005353;
constexpr TColor kLineColour = 0x0000FF;
// A picture larger than any page holds is not made (the sizes come from the window).
constexpr int kLargest = 4096;

QImage NewPicture(int width, int height)
{
    if (width <= 0 || height <= 0 || width > kLargest || height > kLargest)
        return QImage();
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(ToQColor(0x000000));
    return image;
}

void Grid(QPainter& p, int width, int count, int step)
{
    p.setPen(QPen(ToQColor(kGridColour), 0));
    for (int i = 0; i < count; ++i) {
        p.drawLine(0, step * i, width, step * i);
        p.drawLine(step * i, 0, step * i, width);
    }
}

void Lines(QPainter& p, const QPolygon& points)
{
    p.setPen(QPen(ToQColor(kLineColour), 0));
    p.drawPolyline(points);
}
}   // namespace

QImage DrawGateCurve(int width, int height, int ch)
{
    QImage image = NewPicture(width, height);
    if (image.isNull())
        return image;
    QPainter p(&image);
    const int step = width > 100 ? 24 : 12;
    Grid(p, width, width / step, step);
    if (!ValidChannel(ch))
        return image;
    const int u = width / 24;
    const int t = g_mixer.ch[ch].gateThreshold;
    // At 240 by 240, u is 10. Step 5 gives (50,240), (50,190), (240,0); step 12 gives (100,240),
    // (120,220), (120,120), (240,0). At step 10 both forms draw the same shape.
    if (t < 10)
        Lines(p, QPolygon({QPoint(t * u, height), QPoint(t * u, height - t * u), QPoint(width, 0)}));
    else
        Lines(p, QPolygon({QPoint(10 * u, height), QPoint(t * u, height - (t - 10) * u), QPoint(t * u, width - t * u),
                           QPoint(width, 0)}));
    return image;
}

QImage DrawCompressorCurve(int width, int height, int ch)
{
    QImage image = NewPicture(width, height);
    if (image.isNull())
        return image;
    QPainter p(&image);
    const int step = width > 110 ? 24 : 12;
    Grid(p, width, width / 12, step);
    if (!ValidChannel(ch))
        return image;
    const ChannelRecord& r = g_mixer.ch[ch];
    // Pixels per threshold step: the top step, 50 or 24, then reaches the full height when it
    // divides evenly.
    const int u = UsesFineScales(g_system.firmwareVersion) ? height / 50 : height / 24;
    const int t = r.compThreshold;
    const int goff = r.compGain * u;
    const QPoint p0(0, height - goff);
    const QPoint p1(t * u, height - t * u - goff);
    QPoint p2(width, p1.y());
    // The ratio byte is looked up through its table: a byte past the table is "Limit".
    if (r.compRatio < kRatioLimitStep) {
        // Past the knee the line rises by 1 / ratio. At 240 by 240 with u = 10, threshold step 12,
        // no gain and a ratio of 2, the knee is (120,120) and the end is y = 120 - 120 * 0.5 = 60.
        // For "Limit" the line stays level with the knee.
        const double inverse = 1.0 / RatioTable.At(r.compRatio);
        p2.setY(int(std::trunc((height - t * u) - (width - t * u) * inverse)) - goff);
    }
    Lines(p, QPolygon({p0, p1, p2}));
    return image;
}
