/*
 * Paints the fixed backdrop of an equaliser page at pixel positions chosen for its 666 x 231 size.
 * Each repaint fills the whole area, then draws the dB scale, the two rule lines and the band
 * texts in that order, so the texts' filled cells lie over the lines where they meet.
 */
#include "controls/LGeqPanel.h"
#include "platform/widgets/Colors.h"
#include <QPainter>

namespace {

// Each text sits with the top-left corner of its cell at (x, y), on the button face.
void TextOut(QPainter& p, int x, int y, const QString& text)
{
    const QFontMetrics fm = p.fontMetrics();
    if (!text.isEmpty())
        p.fillRect(QRect(x, y, fm.horizontalAdvance(text), fm.height()), ToQColor(clBtnFace));
    // drawText takes the baseline, so the ascent is added to make y the top of the cell.
    p.drawText(x, y + fm.ascent(), text);
}

}

LGeqPanel::LGeqPanel(QWidget* owner, const QString& name) : TGroupBox(owner, name) { resize(666, 231); }

const QStringList& LGeqPanel::BandLabels()
{
    static const QStringList labels = {"20",  "25",  "31.5", "40",    "50",   "63",  "80",    "100",
                                       "125", "160", "200",  "250",   "315",  "400", "500",   "630",
                                       "800", "1K",  "1.25K", "1.6K", "2K",   "2.5K", "3.15K", "4K",
                                       "5K",  "6.3K", "8K",  "10K",   "12.5K", "16K", "20K"};
    return labels;
}

void LGeqPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(backgroundRole()));
    p.setFont(MakeFont("Arial", 8));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(ToQColor(clBtnFace));

    const struct {
        int x, y;
        const char* text;
    } scale[] = {{1, 5, "(dB)"}, {1, 30, "+24"}, {1, 46, "+14"}, {1, 62, "+10"},  {1, 78, "+4"},
                 {3, 94, " 0"},  {1, 110, "-4"}, {1, 126, "-10"}, {1, 142, "-14"}, {1, 160, "-24"}};
    for (const auto& t : scale)
        TextOut(p, t.x, t.y, QString::fromLatin1(t.text));

    p.drawLine(22, 0, 22, height());
    p.drawLine(1, 26, width(), 26);

    const QStringList& labels = BandLabels();
    TextOut(p, 35, 170, labels.first());
    for (int n = 1; n <= 31; ++n) {
        // Bands are 20 pixels apart. Their labels alternate between two rows so that neighbours do
        // not collide: n = 1 puts "25" at x 50 in the lower row, n = 2 puts "31.5" at x 70 in the
        // upper.
        TextOut(p, 20 * n + 15, 12, QString::number(n));
        // Band n + 1's label; past the last band there is none.
        TextOut(p, 20 * n + 30, n % 2 ? 185 : 170, labels.value(n));
    }
}
