/*
 * Draws the markers of a plot. PaintAll walks the table in index order, so a later marker covers
 * an earlier one, and hands each block that is not hidden to PaintOne. That turns plot units into
 * a whole pixel through the frame's toPixel function and draws the block's shape around it. The
 * painter's state is saved and restored around each marker, so no pen, brush or font leaks into
 * the next.
 */
#include "controls/LFFtMarkers.h"
#include <QFont>
#include <QPainter>
#include <cmath>

namespace {

// Markers far outside the page, or at a non-finite place, are not painted: a pixel is
// a whole number only where the double can be one.
bool PixelOf(double v, int& out)
{
    if (!std::isfinite(v) || std::fabs(v) > 1.0e6)
        return false;
    // Truncates towards zero, so 12.9 gives 12 and -0.5 gives 0; the limit above keeps the cast
    // within int's range.
    out = int(std::trunc(v));
    return true;
}

// The class library's rectangle and ellipse take (left, top, right, bottom) with the
// right and bottom edges outside the shape.
QRect GdiRect(int l, int t, int r, int b) { return QRect(l, t, qMax(0, r - l - 1), qMax(0, b - t - 1)); }

void Number(QPainter& p, int x, int y, int n, TColor text, TColor background)
{
    const QFont font = MakeFont("Arial", 7);
    p.setFont(font);
    p.setPen(ToQColor(text));
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(ToQColor(background));
    const QString s = QString::number(n);
    const QFontMetrics fm(font);
    p.drawText(QRect(x, y, fm.horizontalAdvance(s) + 1, fm.height()), Qt::AlignLeft | Qt::AlignTop, s);
    p.setBackgroundMode(Qt::TransparentMode);
}

}   // namespace

void LFFtMarkers::PaintOne(QPainter& p, const Frame& frame, int n) const
{
    if (!ValidNumber(n) || !frame.toPixel)
        return;
    const TFFtBlock& b = m_blocks[size_t(n)];
    const QPointF at = frame.toPixel(b.x, b.y);
    int px = 0, py = 0;
    if (!PixelOf(at.x(), px))
        return;
    // A tab hangs from the top of the data area, so its own y is not used and may even be
    // non-finite.
    if (b.shape == 4) {
        if (!PixelOf(frame.topPixel, py))
            return;
    } else if (!PixelOf(at.y(), py)) {
        return;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    switch (b.shape) {
    case 0:
    case 1:
        p.setPen(QPen(ToQColor(b.fillColor), 0));
        p.setBrush(ToQColor(frame.pageBrush));
        // The outline adds a pixel to QRect's size: px - 3 to px + 3 gives a width of 5 and paints
        // 6 columns, px - 3 to px + 2.
        if (b.shape == 0)
            p.drawRect(GdiRect(px - 3, py - 3, px + 3, py + 3));
        else
            p.drawEllipse(GdiRect(px - 3, py - 3, px + 3, py + 3));
        break;
    case 2:
    case 3:
        p.setPen(QPen(ToQColor(b.penColor), 0));
        p.setBrush(ToQColor(b.fillColor));
        if (b.shape == 2)
            p.drawEllipse(GdiRect(px - 8, py - 8, px + 8, py + 8));
        else
            p.drawRoundedRect(GdiRect(px - 8, py - 8, px + 8, py + 8), 3, 3);
        Number(p, px - 3, py - 6, n, b.textColor, b.fillColor);
        break;
    case 4:
        p.setPen(QPen(ToQColor(b.penColor), 0, Qt::SolidLine));
        p.setBrush(ToQColor(b.fillColor));
        p.drawRoundedRect(GdiRect(px - 6, py + 4, px + 6, py + 18), 3, 3);
        Number(p, px - 2, py + 5, n, b.textColor, b.fillColor);
        p.setPen(QPen(ToQColor(b.penColor), 0, Qt::DotLine));
        p.drawLine(px - 1, py + 20, px - 1, frame.clientHeight);
        break;
    default:
        break;
    }
    p.restore();
}

void LFFtMarkers::PaintAll(QPainter& p, const Frame& frame) const
{
    for (int n = 0; n < kCount; ++n)
        if (m_blocks[size_t(n)].hidden == 0)
            PaintOne(p, frame, n);
}
