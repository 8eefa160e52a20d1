/*
 * Plots numbered curves on linear or log axes with grid, ticks, labels, titles and markers, each
 * part painted on an off-screen page of its own. A setter stores its value, first finishing
 * outstanding drawings that still need the old one, and then asks for the pages it affects through
 * Request; DrawDue carries out what is outstanding. Place works out the page edges and ApplyLayout
 * puts them in force. The Paint methods fill a page, UpdatePaintPage copies it to m_canvas, and
 * paintEvent shows that canvas. Data values become page pixels in ScreenX and ScreenY, which read
 * the limits, so the limit setters go through ChangeLimits to keep older drawings on the older
 * scale.
 */
#include "controls/LFFt.h"
#include <QFontMetrics>
#include <QHash>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr double kPi = 3.141592653589793;
// A decade loop over a log axis never runs longer than this, whatever the limits.
constexpr int kMaxDecades = 400;

bool Finite(double v) { return std::isfinite(v); }

// A pixel is the double truncated toward zero; only values an int can hold make one.
bool PixelOf(double v, int& out)
{
    // Converting a double beyond the range of int is undefined in C++, so the bound is tested
    // before the cast. On false, out keeps what the caller put there. Truncation sends both 0.7
    // and -0.7 to pixel 0.
    if (!Finite(v) || std::fabs(v) > 1.0e6)
        return false;
    out = int(std::trunc(v));
    return true;
}

// The right and bottom edges r and b are exclusive. QPainter's outline with a one pixel pen
// reaches one pixel beyond the rectangle's width and height, hence the -1: GdiRect(0, 0, 100, 50)
// makes a 99 by 49 rectangle whose outline covers columns 0 to 99 and rows 0 to 49.
QRect GdiRect(int l, int t, int r, int b) { return QRect(l, t, qMax(0, r - l - 1), qMax(0, b - t - 1)); }

// Width 0 makes a cosmetic pen in Qt, one device pixel wide under any transform.
QPen Pen(TColor c, Qt::PenStyle style = Qt::SolidLine) { return QPen(ToQColor(c), 0, style); }

int TextWidth(const QFont& f, const QString& s) { return QFontMetrics(f).horizontalAdvance(s); }
int TextHeight(const QFont& f) { return QFontMetrics(f).height(); }

// Text with its cell's top left at (x, y), as the class library writes it.
void TextAt(QPainter& p, int x, int y, const QString& s)
{
    // QPainter places text by its baseline, so the font's ascent is added to turn the cell's top
    // into that baseline.
    const QFontMetrics fm(p.font());
    p.drawText(QPoint(x, y + fm.ascent()), s);
}

QFont DefaultFont() { return MakeFont("MS Sans Serif", 8); }

// The widest text of prefix and 10^i * pi, i = -100 to 100, in one format: the layout's
// measure of a column of numbers. It depends on nothing but these, so each is measured once.
int WidestNumber(const QFont& font, const QString& prefix, TStringFloatFormat format, int precision, int digits)
{
    // One table serves every instance for the life of the process. It has no lock, so the layout
    // must stay on one thread. Anything new that alters the text's width has to join the key, or
    // an old width would be returned.
    static QHash<QString, int> measured;
    const QString key = QStringLiteral("%1|%2|%3|%4|%5").arg(font.key(), prefix).arg(int(format)).arg(precision).arg(digits);
    const auto found = measured.constFind(key);
    if (found != measured.constEnd())
        return *found;
    int w = 0;
    // 201 numbers are formatted and measured here, too slow to repeat for each layout pass, which
    // is what the table above avoids.
    for (int i = -100; i <= 100; ++i)
        w = std::max(w, TextWidth(font, prefix + FormatPlotNumber(std::pow(10.0, i) * kPi, format, precision, digits)));
    measured.insert(key, w);
    return w;
}

}   // namespace

QString FormatPlotNumber(double value, TStringFloatFormat format, int precision, int digits)
{
    // The general format counts significant digits, while Qt's 'e' format counts the digits after
    // the point, hence p - 1 below. With precision 4 and digits 2, 1234.5678 reads 1235 in the
    // general format, 1.235e+03 in the exponent format and 1234.57 in the fixed one.
    const int p = std::clamp(precision, 2, 15);   // below 2 reads as 2 significant digits
    const int d = std::clamp(digits, 0, 18);
    switch (format) {
    case TStringFloatFormat::sffGeneral: return QString::number(value, 'g', p);
    case TStringFloatFormat::sffExponent: return QString::number(value, 'e', p - 1);
    case TStringFloatFormat::sffFixed: return QString::number(value, 'f', d);
    case TStringFloatFormat::sffNumber: return QLocale::c().toString(value, 'f', d);
    case TStringFloatFormat::sffCurrency: return QLatin1Char('$') + QLocale::c().toString(value, 'f', d);
    }
    // Reached only for a format value that is none of the enumerators above.
    return QString::number(value);
}

// --- lifecycle

LFFt::LFFt(QWidget* owner, const QString& name) : TPaintBox(owner, name)
{
    // Every paint copies the canvas, which always has the control's size: nothing beneath
    // need be painted first, so a new curve repaints the plot and not its panels and pages.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Qt delivers the resize event of a widget that is not visible only before it is shown, so
    // resizeEvent does not run here, ahead of the plot list that Initialize makes.
    resize(300, 250);
    SetProperties();
    Initialize();
}

// The copy gets the same parent, an empty name and the default 300 by 250 size, not the size of
// other. SetProperties and Initialize have to come before AssignPlot, which starts by finishing
// due drawings and freeing the plot list and so needs both in a valid state.
LFFt::LFFt(const LFFt& other) : TPaintBox(other.parentWidget(), QString())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(300, 250);
    SetProperties();
    Initialize();
    AssignPlot(other);
}

LFFt::~LFFt() { CleanUp(); }

// Writes the fields directly instead of calling the setters, which would lay out and draw pages
// before Initialize has made the plot list. The limits set here hold until the first auto-scale,
// which both axes have switched on.
void LFFt::SetProperties()
{
    m_autoRedraw = true;
    m_color = clBlack;
    m_axisColor = 0x00FF00;
    m_axisStyle = TAxisStyle::CenteredBox;
    m_xAxisFormat = m_yAxisFormat = TAxisFormat::Linear;
    m_showXLabel = m_showYLabel = true;
    m_xLabelFormat = m_yLabelFormat = TStringFloatFormat::sffGeneral;
    m_xLabelPrecision = m_yLabelPrecision = 4;
    m_xLabelDigits = m_yLabelDigits = 4;
    m_showCoordinates = true;
    m_xAutoScale = m_yAutoScale = true;
    m_xMax = 1000;
    m_xMin = 0;
    m_yMax = 15;
    m_yMin = -15;
    m_pointSize = 2;
    MouseControl = true;
    m_showHorzGrid = m_showVertGrid = m_showHorzTicks = m_showVertTicks = true;
    m_horzTickLength = m_vertTickLength = 6;
    m_numHorzGrid = 5;
    m_numVertGrid = 10;
    m_gridColor = 0x008000;
    m_showXTitle = m_showYTitle = m_showPlotTitle = true;
    m_xTitle = "xx";
    m_yTitle = "ff";
    m_plotTitle = "dd";
    FFTNuimber = TFFTNumber::n1024;
    SampleRate = TSampleRate::n48000;
    m_waveType = 0;
    // No real size equals this one, so the first Paint of a control with an area finds a new size
    // and lays the pages out.
    m_lastPaintSize = QSize(0, 0);
    m_mouseX = m_mouseY = 0;
    AxisLabelColor = 0;
    m_markers.Clear();
}

// Allocates a plot list without freeing an earlier one, so it may run only on a new object or
// straight after CleanUp. Pages and layout come out empty, and a Relayout must follow before
// anything can be drawn.
void LFFt::Initialize()
{
    m_plots = new TPlotList;
    for (TPaintPage* page : {&m_plotPage, &m_xLabelPage, &m_xTitlePage, &m_yLabelPage, &m_yTitlePage, &m_cornerPage,
                             &m_titlePage, &m_rightPage, &m_readoutPage})
        *page = TPaintPage();
    m_layout = PageLayout();
    const QFont f = DefaultFont();
    m_plotTitleFont = m_axisTitleFont = m_axisLabelFont = m_mouseCoordFont = TPlotFont{f, clLime};
}

// The pointer is set to null so that a second call deletes nothing. Most methods use m_plots
// unchecked, so Initialize has to follow unless the object is being destroyed.
void LFFt::CleanUp()
{
    delete m_plots;
    m_plots = nullptr;
}

// --- layout

QRect LFFt::PageEdges::Destination() const
{
    // Right and bottom are exclusive: edges 90 and 290 make a width of 200. Edges that have
    // crossed give an empty rectangle instead of a negative size.
    return QRect(left, top, qMax(0, right - left), qMax(0, bottom - top));
}

bool LFFt::PageLayout::SamePages(const PageLayout& o) const
{
    // The readout box is left out of the comparison, so a layout that moves only that box does not
    // count as a new one.
    return show == o.show && plot == o.plot && xLabel == o.xLabel && xTitle == o.xTitle && yLabel == o.yLabel &&
           yTitle == o.yTitle && corner == o.corner && title == o.title && right == o.right;
}

LFFt::LayoutSwitches LFFt::Switches() const
{
    // The braces fill the struct by position; this order has to match the order in which
    // LayoutSwitches declares its members.
    return LayoutSwitches{m_showPlotTitle, m_showXLabel, m_showXTitle, m_showYLabel, m_showYTitle};
}

// One pass of the layout with the switches of l; the pages keep their places when the
// control is too small for the plot.
bool LFFt::Place(PageLayout& l, int& top, int& bottom, int& left) const
{
    // Works inward from the control's edges. With H = 250, every font 13 pixels high and all
    // switches on, bottom is int(250 - 15.6) = 234 and then 234 - 26 = 208, xTitleTop is 224 and
    // top is 26. The plot page thus spans rows 26 to 208, the X labels 208 to 224 and the X title
    // 224 to 250.
    const int W = Width();
    const int H = Height();
    // The column of numbers and the title are added to this start value. A widest number of 90
    // pixels and a title font 13 high give -30 + 94 + 26 = 90 for the plot's left edge.
    left = -30;
    top = 0;
    bottom = H;
    int xTitleTop = H, yLabelLeft = 0, cornerW = 0, cornerH = 0;
    if (l.show.xLabel)
        bottom = int(H - 1.2 * TextHeight(m_axisLabelFont.font));
    if (l.show.xTitle) {
        const int t = TextHeight(m_axisTitleFont.font);
        bottom -= 2 * t;
        xTitleTop = H - 2 * t;
    }
    if (l.show.yLabel) {
        // The larger of the X and Y settings is measured, in the X label format. Changing an X
        // label setting can therefore move the plot's left edge as well.
        const int precision = std::max(m_xLabelPrecision, m_yLabelPrecision);
        const int digits = std::max(m_xLabelDigits, m_yLabelDigits);
        left += WidestNumber(m_axisLabelFont.font, QString(), m_xLabelFormat, precision, digits) + 4;
    }
    if (l.show.yTitle) {
        const int t = TextHeight(m_axisTitleFont.font);
        left += 2 * t;
        yLabelLeft = 2 * t;
        cornerW = cornerH = 10;
    }
    if (l.show.plotTitle)
        top = 2 * TextHeight(m_plotTitleFont.font);
    // The box is placed before the size test below, so it follows the control's right edge even
    // when the other pages keep their places.
    if (m_showCoordinates) {
        const int w = WidestNumber(m_mouseCoordFont.font, QStringLiteral("x = "), m_yLabelFormat, m_yLabelPrecision,
                                   m_yLabelDigits);
        const int h = TextHeight(m_mouseCoordFont.font);
        l.readout = PageEdges{W - w - 5, top + 4, W - 5, top + 2 * h + 12};
    }
    if (top < bottom && left < W) {
        l.plot = PageEdges{left, top, W - 10, bottom};
        l.xLabel = PageEdges{left, bottom, W - 10, xTitleTop};
        l.xTitle = PageEdges{left, xTitleTop, W - 10, H};
        l.yLabel = PageEdges{yLabelLeft, top, left, H};
        l.yTitle = PageEdges{0, top, yLabelLeft, H};
        l.corner = PageEdges{0, 0, cornerW, cornerH};
        l.title = PageEdges{0, 0, W - 10, top};
        l.right = PageEdges{W - 10, 0, W, H};
        return true;
    }
    return false;
}

// Changes nothing in the object, so Change and Relayout can compare its result with the layout in
// force before they commit to it.
LFFt::PageLayout LFFt::ComputeLayout() const
{
    PageLayout l = m_layout;
    l.show = Switches();
    int top = 0, bottom = 0, left = 0;
    Place(l, top, bottom, left);
    // Too little height drops the plot title and the X label and title; too little width then
    // drops the Y label and title. ApplyLayout writes these switches back to the fields, so parts
    // dropped for lack of room stay off when the control grows, until their setters turn them on
    // again.
    if (bottom < top) {
        l.show.plotTitle = l.show.xLabel = l.show.xTitle = false;
        Place(l, top, bottom, left);
    }
    if (Width() < left) {
        l.show.yLabel = l.show.yTitle = false;
        Place(l, top, bottom, left);
    }
    return l;
}

// The one place that puts a layout in force: switches, page fonts, page edges, m_layout and the
// canvas. Drawings that are due must have been done or be covered by a later redraw before this
// runs, as they would otherwise land on pages that have moved.
void LFFt::ApplyLayout(const PageLayout& l)
{
    m_showPlotTitle = l.show.plotTitle;
    m_showXLabel = l.show.xLabel;
    m_showXTitle = l.show.xTitle;
    m_showYLabel = l.show.yLabel;
    m_showYTitle = l.show.yTitle;
    // Each page takes the font it is written in.
    m_xLabelPage.SetFont(m_axisLabelFont.font);
    m_yLabelPage.SetFont(m_axisLabelFont.font);
    m_xTitlePage.SetFont(m_axisTitleFont.font);
    m_yTitlePage.SetFont(m_axisTitleFont.font);
    m_cornerPage.SetFont(m_axisTitleFont.font);
    m_titlePage.SetFont(m_plotTitleFont.font);
    m_readoutPage.SetFont(m_mouseCoordFont.font);
    const auto put = [](TPaintPage& page, const PageEdges& e) { page.Resize(e.left, e.top, e.right, e.bottom); };
    put(m_readoutPage, l.readout);
    put(m_plotPage, l.plot);
    put(m_xLabelPage, l.xLabel);
    put(m_xTitlePage, l.xTitle);
    put(m_yLabelPage, l.yLabel);
    put(m_yTitlePage, l.yTitle);
    put(m_cornerPage, l.corner);
    put(m_titlePage, l.title);
    put(m_rightPage, l.right);
    m_layout = l;
    // The canvas always matches the control's size. A new one is filled with the background, so
    // areas no page has been copied to yet show that colour; a control without width or height has
    // a null canvas, which UpdatePaintPage checks for.
    if (m_canvas.size() != size()) {
        m_canvas = width() > 0 && height() > 0 ? QImage(size(), QImage::Format_RGB32) : QImage();
        if (!m_canvas.isNull())
            m_canvas.fill(ToQColor(m_color));
    }
}

// Tells as a set of bits what a change of layout alters. The argument before holds the switches as
// they were before the caller touched a field, so a switch set by the user and one dropped by
// ComputeLayout are both noticed.
unsigned LFFt::LayoutAlters(const PageLayout& next, const LayoutSwitches& before) const
{
    unsigned alters = next.SamePages(m_layout) ? 0u : unsigned(kLayout);
    if (next.show.xLabel != before.xLabel)
        alters |= kXLabelLook;
    if (next.show.yLabel != before.yLabel)
        alters |= kYLabelLook;
    if (next.show.plotTitle != before.plotTitle || next.show.xTitle != before.xTitle || next.show.yTitle != before.yTitle)
        alters |= kTitleLook;
    return alters;
}

// Stores one property so that drawings already due still come out with the old value. The new
// value goes in first because ComputeLayout reads the fields. If something due depends on what
// changes and the coming redraw does not replace it, the old value goes back for the time of
// DrawDue. The caller must then really ask for the drawing named by redraw, since due work was
// left undone on the strength of it.
template <typename T>
void LFFt::Change(T& field, const T& value, unsigned alters, Redraws redraw, bool relayout)
{
    const LayoutSwitches before = Switches();
    const T old = field;
    field = value;
    const PageLayout next = relayout ? ComputeLayout() : m_layout;
    const unsigned what = (old == value ? 0u : alters) | (relayout ? LayoutAlters(next, before) : 0u);
    if (what && !m_due.empty() && !CoveredBy(what, redraw, next)) {
        field = old;
        DrawDue();
        field = value;
    }
    if (relayout)
        ApplyLayout(next);
}

// For properties that bear on the layout. With automatic redraw off, the pages are still moved and
// resized, but their contents wait for a drawing to be asked for.
template <typename T>
void LFFt::Relaid(T& field, const T& value, unsigned alters)
{
    Change(field, value, alters, Redraws::All, true);
    if (m_autoRedraw)
        Redraw();
}

// For properties read only while the plot page is drawn; the layout is not worked out again.
template <typename T>
void LFFt::Replotted(T& field, const T& value)
{
    Change(field, value, kPlotLook, Redraws::PlotPage, false);
    RedrawP();
}

void LFFt::Relayout(Redraws redraw)
{
    // The fields still hold the old switches at this point, so Switches serves as the state
    // before. Only parts dropped for lack of room can differ here.
    const PageLayout next = ComputeLayout();
    const unsigned what = LayoutAlters(next, Switches());
    if (what && !m_due.empty() && !CoveredBy(what, redraw, next))
        DrawDue();
    ApplyLayout(next);
}

// Passes Redraws::None because nothing is asked for here that would replace due drawings.
void LFFt::ResizePaintPage() { Relayout(Redraws::None); }

// --- limits that due drawings read

bool LFFt::LimitValues::operator==(const LimitValues& o) const
{
    // Two limits that are both not a number count as equal. By the plain comparison they would
    // differ from themselves, and every change of limits would then look like a real one.
    for (int i = 0; i < 8; ++i)
        if (!(v[i] == o.v[i] || (std::isnan(v[i]) && std::isnan(o.v[i]))))
            return false;
    return xFormat == o.xFormat && yFormat == o.yFormat;
}

// The order of the eight values is shared with SetLimits, which reads them back by index. Both
// must change together.
LFFt::LimitValues LFFt::Limits() const
{
    return LimitValues{{m_xMin, m_xMax, m_yMin, m_yMax, m_logXMin, m_logXMax, m_logYMin, m_logYMax},
                       m_xAxisFormat,
                       m_yAxisFormat};
}

void LFFt::SetLimits(const LimitValues& l)
{
    m_xMin = l.v[0];
    m_xMax = l.v[1];
    m_yMin = l.v[2];
    m_yMax = l.v[3];
    m_logXMin = l.v[4];
    m_logXMax = l.v[5];
    m_logYMin = l.v[6];
    m_logYMax = l.v[7];
    m_xAxisFormat = l.xFormat;
    m_yAxisFormat = l.yFormat;
}

// Limits that come out as they were (an auto-scale with its switch off, or one that finds
// the same extremes) draw nothing.
template <typename F>
void LFFt::ChangeLimits(F&& store, Redraws redraw)
{
    // The callback runs exactly once; if due drawings need the old scale, its result is taken out,
    // DrawDue runs, and the result is put back. Only the fields held in LimitValues are restored,
    // so the callback must change nothing else that a drawing reads.
    const LimitValues before = Limits();
    store();
    if (m_due.empty())
        return;
    const LimitValues after = Limits();
    if (after == before || CoveredBy(kLimits, redraw, m_layout))
        return;
    SetLimits(before);
    DrawDue();
    SetLimits(after);
}

// --- property setters

void LFFt::SetColor(TColor c)
{
    // As the class library's property: the same colour again changes and paints nothing.
    if (c == m_color)
        return;
    m_color = c;
    // The whole control is painted anew with it, whatever is copied or read before that paint.
    m_wholePaintDue = true;
    update();
}

void LFFt::SetAutoRedraw(bool on)
{
    // Off, a drawing is done when it is asked for (LFFtDue.cpp): what was due is drawn first.
    if (!on)
        DrawDue();
    m_autoRedraw = on;
    if (on)
        Redraw();
}

void LFFt::SetAxisColor(TColor c)
{
    m_axisColor = c;
    // When the drawing is not deferred, only the axis is drawn, over the page as it stands. The
    // ticks use the same colour and take it when the whole plot page is next drawn.
    if (DeferOverPlot(Step::Axis, 0, 0))
        return;
    if (m_plotPage.HasArea() && Visible()) {
        QPainter p(&m_plotPage.Bitmap());
        DrawAxis(p);
    }
}

void LFFt::SetAxisStyle(TAxisStyle s)
{
    Change(m_axisStyle, s, kPlotLook, Redraws::PlotsAndLabels, false);
    RedrawA();
}

// An axis switched to Log takes limits that have logs: a tenth of max for a min at or
// below 0, and 1 to 10 where max is too.
static void LimitsForLog(double& lo, double& hi, double& logLo, double& logHi)
{
    // Limits 0 to 1000 become 100 to 1000 with logs 2 and 3; limits -8 to -5 become 1 to 10 with
    // logs 0 and 1.
    if (hi > 0 && lo <= 0)
        lo = hi * 0.1;
    if (hi <= 0) {
        hi = 10;
        lo = 1;
    }
    logHi = std::log10(hi);
    logLo = std::log10(lo);
}

void LFFt::SetXAxisFormat(TAxisFormat f)
{
    ChangeLimits(
        [&] {
            // The format goes in first, since the steps below choose by it how to part equal
            // limits and whether to take logs. With auto-scale off, FindXMaxMin leaves the limits
            // alone and LimitsForLog alone makes them fit a log axis.
            m_xAxisFormat = f;
            FindXMaxMin();
            if (f == TAxisFormat::Log)
                LimitsForLog(m_xMin, m_xMax, m_logXMin, m_logXMax);
        },
        Redraws::PlotsAndLabels);
    RedrawA();
}

void LFFt::SetYAxisFormat(TAxisFormat f)
{
    ChangeLimits(
        [&] {
            m_yAxisFormat = f;
            FindYMaxMin();
            // With auto-scale on, the limits are positive by now: data from -5 to 20 has become
            // 0.2 to 20 in CalculateLogMaxMin, and this call changes nothing. With auto-scale off,
            // the same limits become 2 to 20 here.
            if (f == TAxisFormat::Log)
                LimitsForLog(m_yMin, m_yMax, m_logYMin, m_logYMax);
        },
        Redraws::PlotsAndLabels);
    RedrawA();
}

// The switches, the label settings and the fonts lay the pages out again and draw them all.
void LFFt::SetShowXLabel(bool on)
{
    // No alters bits are passed for a switch: LayoutAlters finds the change itself by comparing
    // the switches. The same holds for the other show setters that go through Relaid.
    Relaid(m_showXLabel, on, 0);
}

void LFFt::SetShowYLabel(bool on)
{
    Relaid(m_showYLabel, on, 0);
}

void LFFt::SetXLabelFormat(TStringFloatFormat f)
{
    Relaid(m_xLabelFormat, f, kXLabelLook);
}

void LFFt::SetYLabelFormat(TStringFloatFormat f)
{
    Relaid(m_yLabelFormat, f, kYLabelLook);
}

void LFFt::SetXLabelPrecision(int n)
{
    Relaid(m_xLabelPrecision, n, kXLabelLook);
}

void LFFt::SetYLabelPrecision(int n)
{
    Relaid(m_yLabelPrecision, n, kYLabelLook);
}

void LFFt::SetXLabelDigits(int n)
{
    Relaid(m_xLabelDigits, n, kXLabelLook);
}

void LFFt::SetYLabelDigits(int n)
{
    Relaid(m_yLabelDigits, n, kYLabelLook);
}

void LFFt::SetShowCoordinates(bool on)
{
    m_showCoordinates = on;
    if (Visible() && m_autoRedraw) {
        DrawDue();   // the readout box lies over the plot page: the order of copies counts
        // Wipes the box on the canvas first; the plot page drawn afterwards covers the same area
        // again.
        m_readoutPage.Fill(m_color);
        UpdatePaintPage(m_readoutPage);
        DrawAllPlots();
    }
}

void LFFt::SetXAutoScale(bool on)
{
    // Switched off, the axis keeps the limits it last had, because FindXMaxMin then returns at
    // once.
    m_xAutoScale = on;
    ChangeLimits([&] { FindXMaxMin(); }, Redraws::PlotsAndLabels);
    RedrawA();
}

void LFFt::SetYAutoScale(bool on)
{
    m_yAutoScale = on;
    ChangeLimits([&] { FindYMaxMin(); }, Redraws::PlotsAndLabels);
    RedrawA();
}

// A limit that is not a number is refused: every pixel is computed from the limits.
void LFFt::SetXMax(double v)
{
    if (!Finite(v))
        return;
    // Equal limits are parted before the logs are taken, so the stored logs belong to the final
    // limits. On a log axis with both limits at 0, CompareMaxMin still leaves 0 and 0, and
    // CalculateLogMaxMin then makes them 1 and 10.
    ChangeLimits([&] { m_xMax = v; CompareMaxMin(); CalculateLogMaxMin(); }, Redraws::PlotsAndLabels);
    RedrawA();
}

void LFFt::SetXMin(double v)
{
    if (!Finite(v))
        return;
    ChangeLimits([&] { m_xMin = v; CompareMaxMin(); CalculateLogMaxMin(); }, Redraws::PlotsAndLabels);
    RedrawA();
}

void LFFt::SetYMax(double v)
{
    if (!Finite(v))
        return;
    ChangeLimits([&] { m_yMax = v; CompareMaxMin(); CalculateLogMaxMin(); }, Redraws::PlotsAndLabels);
    RedrawA();
}

void LFFt::SetYMin(double v)
{
    if (!Finite(v))
        return;
    ChangeLimits([&] { m_yMin = v; CompareMaxMin(); CalculateLogMaxMin(); }, Redraws::PlotsAndLabels);
    RedrawA();
}

// The grid, ticks and points are drawn on the plot page alone.
void LFFt::SetPointSize(int n)
{
    Replotted(m_pointSize, std::clamp(n, 1, 10));
}

void LFFt::SetShowHorzGrid(bool on)
{
    Replotted(m_showHorzGrid, on);
}

void LFFt::SetShowVertGrid(bool on)
{
    Replotted(m_showVertGrid, on);
}

void LFFt::SetShowHorzTicks(bool on)
{
    Replotted(m_showHorzTicks, on);
}

void LFFt::SetShowVertTicks(bool on)
{
    Replotted(m_showVertTicks, on);
}

void LFFt::SetHorzTickLength(int n)
{
    // The upper bound is held at 0 or more because std::clamp requires that it not lie below the
    // lower one.
    Replotted(m_horzTickLength, std::clamp(n, 0, qMax(0, Width())));
}

void LFFt::SetVertTickLength(int n)
{
    Replotted(m_vertTickLength, std::clamp(n, 0, qMax(0, Height())));
}

void LFFt::SetNumHorzGrid(int n)
{
    // The Y labels are altered too, as PaintYAxisLabels writes a number beside each of these grid
    // lines on a linear axis.
    Change(m_numHorzGrid, qMax(0, n), kPlotLook | kYLabelLook, Redraws::PlotsAndLabels, false);
    RedrawA();
}

void LFFt::SetNumVertGrid(int n)
{
    // Shows only on a log X axis; VertGridValues takes a linear one from the frequency grid,
    // whatever this count is.
    Change(m_numVertGrid, qMax(0, n), kPlotLook, Redraws::PlotsAndLabels, false);
    RedrawA();
}

void LFFt::SetGridColor(TColor c)
{
    Replotted(m_gridColor, c);
}

void LFFt::SetShowXTitle(bool on)
{
    Relaid(m_showXTitle, on, 0);
}

void LFFt::SetShowYTitle(bool on)
{
    Relaid(m_showYTitle, on, 0);
}

void LFFt::SetShowPlotTitle(bool on)
{
    Relaid(m_showPlotTitle, on, 0);
}

void LFFt::SetXTitle(const QString& t)
{
    // A title's font decides how much room the layout gives it, not its text, so no new layout is
    // needed here.
    Change(m_xTitle, t, kTitleLook, Redraws::Titles, false);
    if (m_autoRedraw)
        DrawTitles();
}

void LFFt::SetYTitle(const QString& t)
{
    Change(m_yTitle, t, kTitleLook, Redraws::Titles, m_autoRedraw);
    if (m_autoRedraw)
        DrawTitles();
}

void LFFt::SetPlotTitle(const QString& t)
{
    Change(m_plotTitle, t, kTitleLook, Redraws::Titles, false);
    if (m_autoRedraw)
        DrawTitles();
}

void LFFt::SetPlotTitleFont(const TPlotFont& f)
{
    Relaid(m_plotTitleFont, f, kTitleLook);
}

void LFFt::SetAxisTitleFont(const TPlotFont& f)
{
    Relaid(m_axisTitleFont, f, kTitleLook);
}

void LFFt::SetAxisLabelFont(const TPlotFont& f)
{
    Relaid(m_axisLabelFont, f, kXLabelLook | kYLabelLook);
}

void LFFt::SetMouseCoordFont(const TPlotFont& f)
{
    // Only the readout box, drawn when asked for, is written in it.
    Change(m_mouseCoordFont, f, 0, Redraws::PlotsAndLabels, true);
    RedrawA();
}

// Only notifies the owner; it shares nothing but its name with the Change template that stores
// properties.
void LFFt::Change() { Fire(OnChange, this); }

// RedrawP and RedrawA do nothing with automatic redraw off; the owner then asks for drawings
// itself.
void LFFt::RedrawP()
{
    if (m_autoRedraw)
        DrawAllPlots();
}

void LFFt::RedrawA()
{
    if (m_autoRedraw)
        DrawPlotsAndLabels();
}

// --- limits and scaling

void LFFt::CalculateLogMaxMin()
{
    // The maximum is put right first because the minimum is derived from it. A minimum at or below
    // 0 becomes a tenth of the maximum on X and a hundredth on Y: a maximum of 15 gives 1.5 on X
    // and 0.15 on Y. The log fields of a linear axis are left as they were.
    if (m_xAxisFormat == TAxisFormat::Log) {
        if (m_xMax <= 0)
            m_xMax = 10;
        if (m_xMin <= 0)
            m_xMin = m_xMax * 0.1;
        m_logXMax = std::log10(m_xMax);
        m_logXMin = std::log10(m_xMin);
    }
    if (m_yAxisFormat == TAxisFormat::Log) {
        if (m_yMax <= 0)
            m_yMax = 10;
        if (m_yMin <= 0)
            m_yMin = m_yMax * 0.01;
        m_logYMax = std::log10(m_yMax);
        m_logYMin = std::log10(m_yMin);
    }
}

void LFFt::CompareMaxMin()
{
    // Only equal limits are parted: 5 to 5 becomes 5 to 6 on a linear axis and 5 to 50 on a log
    // one. A maximum below the minimum is kept, and the axis then runs the other way. At about
    // 1e17 adding 1 is lost to rounding, and Scale has to cope with the zero span.
    if (m_yMax == m_yMin)
        m_yMax = m_yAxisFormat != TAxisFormat::Linear ? m_yMin * 10 : m_yMax + 1;
    if (m_xMax == m_xMin)
        m_xMax = m_xAxisFormat != TAxisFormat::Linear ? m_xMin * 10 : m_xMax + 1;
}

// Auto-scale of one axis: the extremes of every plot's values. Values that are not
// numbers are passed over, so one bad point cannot take the axis with it.
static bool Extremes(const TPlotList& plots, bool useX, double& lo, double& hi)
{
    // The first finite value sets both extremes, so the start values of lo and hi never mix with
    // the data. Without any finite value the function returns false and leaves them untouched.
    bool any = false;
    for (const TPlotListMember* m = plots.Head(); m; m = m->next) {
        const std::vector<double>& v = useX ? m->x : m->y;
        for (double d : v) {
            if (!Finite(d))
                continue;
            if (!any) {
                lo = hi = d;
                any = true;
            } else {
                lo = std::min(lo, d);
                hi = std::max(hi, d);
            }
        }
    }
    return any;
}

void LFFt::FindXMaxMin()
{
    // With auto-scale off, the user's limits stand. With it on, a control with no plots, or with
    // none that holds a finite number, gets -1 to 1, and on a log axis that becomes 0.1 to 1 in
    // CalculateLogMaxMin.
    if (!m_xAutoScale)
        return;
    double lo = -1, hi = 1;
    if (!Extremes(*m_plots, true, lo, hi)) {
        lo = -1;
        hi = 1;
    }
    m_xMin = lo;
    m_xMax = hi;
    CompareMaxMin();
    CalculateLogMaxMin();
}

void LFFt::FindYMaxMin()
{
    if (!m_yAutoScale)
        return;
    double lo = -1, hi = 1;
    if (!Extremes(*m_plots, false, lo, hi)) {
        lo = -1;
        hi = 1;
    }
    m_yMin = lo;
    m_yMax = hi;
    CompareMaxMin();
    CalculateLogMaxMin();
}

void LFFt::AutoScale()
{
    FindXMaxMin();
    FindYMaxMin();
}

void LFFt::SetXYMinMax(double xMin, double xMax, double yMin, double yMax)
{
    // One bad value refuses all four, so the limits never come from two different calls.
    if (!Finite(xMin) || !Finite(xMax) || !Finite(yMin) || !Finite(yMax))
        return;
    ChangeLimits(
        [&] {
            m_xMin = xMin;
            m_xMax = xMax;
            m_yMin = yMin;
            m_yMax = yMax;
            CalculateLogMaxMin();
            CompareMaxMin();
        },
        Redraws::PlotsAndLabels);
    RedrawA();
}

// A range with equal limits, or limits too close to tell apart, maps to 0 rather than
// dividing by zero.
static double Scale(double size, double v, double lo, double hi)
{
    // Scale(200, 5, 0, 20) is 200 * 5 / 20 = 50. Finite limits can still lie so far apart that
    // their difference overflows to infinity; that case gives 0 too.
    const double span = hi - lo;
    if (span == 0 || !Finite(span))
        return 0;
    return size * (v - lo) / span;
}

// Gives the unrounded distance from the plot page's left edge. On a log axis a value without a log
// is placed a decade below the minimum: with limits 1 to 1000 and a page 300 wide, x = 10 lands at
// 100 and x = 0 at -100, off the page.
double LFFt::ScreenX(double x) const
{
    const double w = m_plotPage.Width();
    switch (m_xAxisFormat) {
    case TAxisFormat::Linear: return Scale(w, x, m_xMin, m_xMax);
    case TAxisFormat::Log: {
        const double l = x > 0 ? std::log10(x) : std::log10(m_xMin * 0.1);
        return Scale(w, l, m_logXMin, m_logXMax);
    }
    }
    return 0;
}

// Pixels count downward, so the scaled value is taken from the height: with limits -15 to 15 and a
// height of 200, y = 15 lands at 0, y = 0 at 100 and y = -15 at 200.
double LFFt::ScreenY(double y) const
{
    const double h = m_plotPage.Height();
    switch (m_yAxisFormat) {
    case TAxisFormat::Linear: return h - Scale(h, y, m_yMin, m_yMax);
    case TAxisFormat::Log: {
        const double l = y > 0 ? std::log10(y) : std::log10(m_yMin * 0.1);
        return h - Scale(h, l, m_logYMin, m_logYMax);
    }
    }
    return 0;
}

// --- plots

bool LFFt::FFTDraw(const double* y, int count, int number, TColor color, TPlotStyle style)
{
    if (!y || count < 1)
        return false;
    // Without X values the index of each point serves as its X: 0, 1, 2 up to count - 1.
    std::vector<double> x(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        x[size_t(i)] = i;
    return FFTDraw(x.data(), y, count, number, color, style);
}

bool LFFt::FFTDraw(const double* x, const double* y, int count, int number, TColor color, TPlotStyle style)
{
    if (!x || !y || count < 1)
        return false;
    // A due plot page is drawn again below whatever the new points; only new limits may
    // not wait for it.
    const bool replaced = m_plots->AddOrReplace(x, y, count, number, color, style);
    // The limits change only after the new points are in the list, since the extremes are taken
    // from the list. An axis with auto-scale off keeps its limits and may show the curve partly or
    // not at all.
    ChangeLimits([this] { AutoScale(); }, Redraws::PlotsAndLabels);
    if (m_autoRedraw)
        DrawPlotsAndLabels();
    // False also comes from refused input above, so it does not by itself tell that a plot was
    // added.
    return replaced;
}

bool LFFt::FFTDraw(const double* y, int count, double xFirst, double xLast, int number, TColor color, TPlotStyle style)
{
    // At least two points are needed because the step is divided by count - 1. Five points from 0
    // to 100 get the X values 0, 25, 50, 75 and 100.
    if (!y || count < 2)
        return false;
    std::vector<double> x(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        x[size_t(i)] = xFirst + (xLast - xFirst) / (count - 1) * i;
    return FFTDraw(x.data(), y, count, number, color, style);
}

bool LFFt::RemovePlot(int number)
{
    if (!m_plots->Remove(number))
        return false;
    // The removed curve may have held the extremes, so auto-scaled axes are fitted again to the
    // plots that are left.
    ChangeLimits([this] { AutoScale(); }, Redraws::PlotsAndLabels);
    if (m_autoRedraw)
        DrawPlotsAndLabels();
    return true;
}

bool LFFt::SetPlotColor(TColor color, int number)
{
    TPlotListMember* m = m_plots->Find(number);
    if (!m)
        return false;
    DrawDue();   // drawn over the page as it stands
    m->color = color;
    // The curve is drawn again over its old self, along the same pixels, with no refill of the
    // page. It therefore comes to lie above the other curves until the page is next drawn whole in
    // list order.
    if (m_plotPage.HasArea() && Visible()) {
        QPainter p(&m_plotPage.Bitmap());
        DrawOnePlot(p, *m);
    }
    // The pages are copied to the canvas with the plot page last. Where pages overlap, the later
    // copy is the one seen.
    if (m_showXLabel)
        UpdatePaintPage(m_xLabelPage);
    if (m_showXTitle)
        UpdatePaintPage(m_xTitlePage);
    if (m_showYLabel)
        UpdatePaintPage(m_yLabelPage);
    if (m_showYTitle)
        UpdatePaintPage(m_yTitlePage);
    if (m_showPlotTitle)
        UpdatePaintPage(m_titlePage);
    UpdatePaintPage(m_rightPage);
    UpdatePaintPage(m_plotPage);
    return true;
}

bool LFFt::SetPlotStyle(TPlotStyle style, int number)
{
    TPlotListMember* m = m_plots->Find(number);
    if (!m)
        return false;
    m->style = style;
    // Another style covers other pixels, so drawing over the old curve would leave parts of it
    // behind; the whole plot page is asked for instead.
    RedrawP();
    return true;
}

// Here and in the getters below, false means that no plot has this number, and the caller's
// variable keeps its value.
bool LFFt::GetPlotStyle(TPlotStyle& style, int number) const
{
    const TPlotListMember* m = m_plots->Find(number);
    if (m)
        style = m->style;
    return m != nullptr;
}

bool LFFt::GetPlotColor(TColor& color, int number) const
{
    const TPlotListMember* m = m_plots->Find(number);
    if (m)
        color = m->color;
    return m != nullptr;
}

bool LFFt::GetPlotNumPoints(int& count, int number) const
{
    const TPlotListMember* m = m_plots->Find(number);
    if (m)
        count = m->count;
    return m != nullptr;
}

// The caller's array must have room for every point of the plot, the count that GetPlotNumPoints
// gives; no size is passed here. GetPlotY needs the same.
bool LFFt::GetPlotX(double* x, int number) const
{
    const TPlotListMember* m = m_plots->Find(number);
    if (!m || !x)
        return false;
    std::copy(m->x.begin(), m->x.end(), x);
    return true;
}

bool LFFt::GetPlotY(double* y, int number) const
{
    const TPlotListMember* m = m_plots->Find(number);
    if (!m || !y)
        return false;
    std::copy(m->y.begin(), m->y.end(), y);
    return true;
}

// --- copying

void LFFt::AssignPlotProperties(const LFFt& o)
{
    DrawDue();   // drawn with the values it was asked for with
    // Values are copied field by field, without the setters, so that one Redraw at the end serves
    // them all. A new property has to be added to this list by hand. The background colour,
    // AxisLabelColor and SampleRate are not taken over, and no layout is made here: AssignPlot
    // does that after the call.
    m_autoRedraw = o.m_autoRedraw;
    m_axisColor = o.m_axisColor;
    m_axisStyle = o.m_axisStyle;
    m_xAxisFormat = o.m_xAxisFormat;
    m_yAxisFormat = o.m_yAxisFormat;
    m_showXLabel = o.m_showXLabel;
    m_showYLabel = o.m_showYLabel;
    m_showCoordinates = o.m_showCoordinates;
    m_xAutoScale = o.m_xAutoScale;
    m_yAutoScale = o.m_yAutoScale;
    MouseControl = o.MouseControl;
    m_xMax = o.m_xMax;
    m_xMin = o.m_xMin;
    m_yMax = o.m_yMax;
    m_yMin = o.m_yMin;
    m_logXMax = o.m_logXMax;
    m_logXMin = o.m_logXMin;
    m_logYMax = o.m_logYMax;
    m_logYMin = o.m_logYMin;
    m_xLabelPrecision = o.m_xLabelPrecision;
    m_yLabelPrecision = o.m_yLabelPrecision;
    m_xLabelDigits = o.m_xLabelDigits;
    m_yLabelDigits = o.m_yLabelDigits;
    m_xLabelFormat = o.m_xLabelFormat;
    m_yLabelFormat = o.m_yLabelFormat;
    m_pointSize = o.m_pointSize;
    m_showHorzGrid = o.m_showHorzGrid;
    m_showVertGrid = o.m_showVertGrid;
    m_showHorzTicks = o.m_showHorzTicks;
    m_showVertTicks = o.m_showVertTicks;
    m_horzTickLength = o.m_horzTickLength;
    m_vertTickLength = o.m_vertTickLength;
    m_numHorzGrid = o.m_numHorzGrid;
    m_numVertGrid = o.m_numVertGrid;
    m_gridColor = o.m_gridColor;
    m_showXTitle = o.m_showXTitle;
    m_showYTitle = o.m_showYTitle;
    m_showPlotTitle = o.m_showPlotTitle;
    m_xTitle = o.m_xTitle;
    m_yTitle = o.m_yTitle;
    m_plotTitle = o.m_plotTitle;
    m_plotTitleFont = o.m_plotTitleFont;
    m_axisTitleFont = o.m_axisTitleFont;
    m_axisLabelFont = o.m_axisLabelFont;
    m_mouseCoordFont = o.m_mouseCoordFont;
    FFTNuimber = o.FFTNuimber;
    // The wave fill and the marker shapes are set to fixed values instead of being copied.
    m_waveType = 0;
    for (int n = 0; n < LFFtMarkers::kCount; ++n)
        m_markers[n].shape = 2;
    if (m_autoRedraw)
        Redraw();
}

void LFFt::AssignPlot(const LFFt& other)
{
    // Without this test CleanUp would delete the very list that is copied below.
    if (&other == this)
        return;
    DrawDue();   // the pages are made anew below
    CleanUp();
    Initialize();
    // Initialize has just made an empty list; it is freed before the copy takes its place.
    delete m_plots;
    m_plots = new TPlotList(*other.m_plots);
    AssignPlotProperties(other);
    ChangeLimits([this] { AutoScale(); }, Redraws::All);
    // Initialize has emptied the pages and the layout, so they have to be laid out anew, now with
    // the copied switches and fonts.
    Relayout(Redraws::All);
    if (m_autoRedraw)
        Redraw();
}

void LFFt::AssignPlotData(const LFFt& other)
{
    if (&other == this)
        return;
    // The layout does not hang on the plots: laid out first, as the list it is drawn with
    // is the new one.
    Relayout(Redraws::All);
    delete m_plots;
    m_plots = new TPlotList(*other.m_plots);
    ChangeLimits([this] { AutoScale(); }, Redraws::All);
    if (m_autoRedraw)
        Redraw();
}

void LFFt::AppendPlotData(const LFFt& other)
{
    if (&other == this)
        return;
    Relayout(Redraws::All);
    // The plots keep their numbers and go through AddOrReplace just as a curve given to FFTDraw
    // does.
    for (const TPlotListMember* m = other.m_plots->Head(); m; m = m->next)
        m_plots->AddOrReplace(m->x.data(), m->y.data(), m->count, m->number, m->color, m->style);
    ChangeLimits([this] { AutoScale(); }, Redraws::All);
    if (m_autoRedraw)
        Redraw();
}

// --- painting

void LFFt::paintEvent(QPaintEvent*)
{
    // A page copied to the canvas asks for its own repaint: that only shows the canvas.
    // Any other paint (the first, an expose, a new size, a new Color) is the control's Paint.
    const bool copyOnly = m_copyPending && !m_wholePaintDue && m_lastPaintSize == size();
    m_copyPending = m_wholePaintDue = false;
    // While this is set, UpdatePaintPage copies to the canvas without calling update; otherwise
    // each paint would ask for another one.
    m_painting = true;
    if (!copyOnly)
        Paint();
    else
        DrawDue();
    m_painting = false;
    QPainter p(this);
    if (!m_canvas.isNull())
        p.drawImage(0, 0, m_canvas);
    // Handlers draw on the widget over the finished canvas, not into it, so what they draw has to
    // be drawn again at every paint.
    Fire(OnPaint, this, p);
}

// The pages follow the new size at once, so the owner's size queries are right before the
// next paint; that paint then lays out and draws everything again.
void LFFt::resizeEvent(QResizeEvent* e)
{
    TPaintBox::resizeEvent(e);
    DrawDue();   // what was asked for before lands where the pages were
    // Makes the next paint a whole one, even if a copied page was still waiting to be shown.
    m_copyPending = false;
    ResizePaintPage();
}

void LFFt::Paint()
{
    if (m_lastPaintSize != size()) {
        m_lastPaintSize = size();
        Relayout(Redraws::All);   // everything is drawn again below
    }
    // Redraw only places its requests when drawings are deferred, so DrawDue must follow for the
    // canvas to be complete before paintEvent shows it. The markers go onto the plot page last.
    Redraw();
    DrawDue();
    BlockPaint();
}

void LFFt::Redraw()
{
    DrawPlotsAndLabels();
    DrawTitles();
}

void LFFt::DrawPlotsAndLabels()
{
    DrawAllPlots();
    DrawXAxisLabels();
    DrawYAxisLabels();
}

void LFFt::DrawAllPlots() { Request(Step::Plot); }
void LFFt::DrawXAxisLabels() { Request(Step::XLabels); }
void LFFt::DrawYAxisLabels() { Request(Step::YLabels); }
void LFFt::DrawTitles() { Request(Step::Titles); }

LFFtMarkers::Frame LFFt::MarkerFrame() const
{
    LFFtMarkers::Frame f;
    // The function captures this control and reads the limits when it is called, not now. A frame
    // is meant for use at once and must not outlive the control.
    f.toPixel = [this](double x, double y) { return QPointF(ScreenX(x), ScreenY(y)); };
    f.topPixel = ScreenY(m_yMax);
    // A height of 0 or more in m_stepHeight takes the place of the control's own height.
    f.clientHeight = m_stepHeight >= 0 ? m_stepHeight : Height();
    f.pageBrush = m_plotBrush;
    return f;
}

// Paints the markers straight into the plot page's bitmap, where they stay until the page is
// filled or restored.
void LFFt::BlockPaint()
{
    if (!m_plotPage.HasArea())
        return;
    QPainter p(&m_plotPage.Bitmap());
    m_markers.PaintAll(p, MarkerFrame());
}

void LFFt::UpdatePaintPage(TPaintPage& page)
{
    // Opens a painter on the plot page, and Qt allows only one active painter per image. Callers
    // must therefore have closed their own painter on that page before they call this, which is
    // why they keep it in an inner block.
    BlockPaint();
    if (!page.HasArea() || m_canvas.isNull())
        return;
    {
        QPainter p(&m_canvas);
        p.drawImage(page.Destination().topLeft(), page.Bitmap(), page.Source());
    }
    // Inside a paint the finished canvas is drawn once at its end.
    if (!m_painting) {
        m_copyPending = true;
        update(page.Destination());
    }
}

void LFFt::PaintPlots()
{
    if (!Visible())
        return;
    ++m_plotPageDraws;
    // The page is filled and drawn whole from the values below: when they are those of the
    // last drawing, the picture of that drawing is the page (a curve shown again as it was).
    std::string key = m_plotPage.HasArea() ? PlotPageKey() : std::string();
    // A page without area has an empty key and never matches. The size is compared as well, so
    // that a picture from another page size is not put back.
    if (!key.empty() && key == m_plotPageKey && m_plotPageDrawn.size() == m_plotPage.Bitmap().size()) {
        m_plotPage.Bitmap() = m_plotPageDrawn;
        // The brush is restored with the picture because drawing the curves sets it, and the
        // markers and the user's squares are filled from it.
        m_plotBrush = m_plotPageBrush;
        UpdatePaintPage(m_plotPage);
        return;
    }
    m_plotPage.Fill(m_color);
    m_plotBrush = m_color;
    if (m_plotPage.HasArea()) {
        QPainter p(&m_plotPage.Bitmap());
        // The order sets what lies on top: ticks cover the grid, the axis covers the ticks, and
        // the curves cover all three in list order.
        DrawGrid(p);
        DrawTicks(p);
        DrawAxis(p);
        for (const TPlotListMember* m = m_plots->Head(); m; m = m->next)
            DrawOnePlot(p, *m);
    }
    m_plotPageKey = std::move(key);
    // Copied before UpdatePaintPage paints the markers onto the page, so the kept picture has
    // none. A marker that is moved or hidden thus leaves no trace when the picture is used again.
    m_plotPageDrawn = m_plotPage.HasArea() ? m_plotPage.Bitmap().copy() : QImage();
    m_plotPageBrush = m_plotBrush;
    UpdatePaintPage(m_plotPage);
}

// Everything the plot page's drawing reads: the page, colours, axes and their limits, grid
// and ticks, the fill, and every plot with its points.
std::string LFFt::PlotPageKey() const
{
    // Whatever the drawing of the grid, ticks, axis or curves comes to read must be added here, or
    // a change of it would bring back the old picture. Markers do not belong here, as they are
    // painted afterwards each time.
    std::string k;
    k.reserve(256);
    // Stores the raw bytes, so it suits only plain values; an object that holds a pointer would
    // add its address instead of its content. Comparing bytes treats 0 and -0 as different, which
    // costs one needless drawing and nothing more.
    const auto put = [&k](const auto& v) { k.append(reinterpret_cast<const char*>(&v), sizeof v); };
    const QImage& page = m_plotPage.Bitmap();
    put(page.width());
    put(page.height());
    put(int(page.format()));
    put(m_plotPage.Width());
    put(m_plotPage.Height());
    put(m_color);
    put(m_axisColor);
    put(AxisLabelColor);
    put(int(m_axisStyle));
    put(int(m_xAxisFormat));
    put(int(m_yAxisFormat));
    for (double v : {m_xMax, m_xMin, m_yMax, m_yMin, m_logXMax, m_logXMin, m_logYMax, m_logYMin})
        put(v);
    put(m_pointSize);
    for (bool b : {m_showHorzGrid, m_showVertGrid, m_showHorzTicks, m_showVertTicks})
        put(b);
    put(m_horzTickLength);
    put(m_vertTickLength);
    put(m_numHorzGrid);
    put(m_numVertGrid);
    put(m_gridColor);
    put(m_waveType);
    put(int(FFTNuimber));
    put(int(SampleRate));
    for (const TPlotListMember* m = m_plots->Head(); m; m = m->next) {
        put(m->number);
        put(m->color);
        put(m->style);
        put(m->count);
        // The lengths go in before the points, so the bytes of one plot cannot be taken for those
        // of the next.
        put(m->x.size());
        put(m->y.size());
        k.append(reinterpret_cast<const char*>(m->x.data()), m->x.size() * sizeof(double));
        k.append(reinterpret_cast<const char*>(m->y.data()), m->y.size() * sizeof(double));
    }
    return k;
}

std::vector<double> LFFt::HorzGridValues() const
{
    std::vector<double> v;
    const int n = m_numHorzGrid;
    if (m_yAxisFormat == TAxisFormat::Linear) {
        // Gives n values strictly between the limits: -15 to 15 with n = 5 gives -10, -5, 0, 5 and
        // 10.
        for (int i = 1; i <= n; ++i)
            v.push_back(m_yMin + i * (m_yMax - m_yMin) / (n + 1));
    } else if (Finite(m_logYMin) && Finite(m_logYMax)) {
        // Starts at the decade that holds the minimum, so some values can lie below it and fall
        // off the page. The bound of -1000 keeps the cast within int. With n = 8 the decade from 1
        // to 10 gives 1, 2, 3 and so on to 9; with n = 5 it gives 1, 2.5, 4, 5.5, 7 and 8.5.
        int k = int(std::trunc(std::floor(std::max(m_logYMin, -1000.0))));
        for (int d = 0; k < m_logYMax && d < kMaxDecades; ++k, ++d) {
            const double a = std::pow(10.0, k), b = std::pow(10.0, k + 1);
            v.push_back(a);
            for (int j = 1; j <= n; ++j)
                v.push_back(a + j * (b - a) / (n + 1));
        }
    }
    return v;
}

// Both formulas rest on the numeric values of the enumerators: 0, 1 and 2 stand for 24000, 48000
// and 72000 here and for 256, 512 and 768 points below. Reordering either enum would move the grid
// and the labels.
double LFFt::FrequencyRange() const { return int(SampleRate) * 24000.0 + 24000.0; }
double LFFt::FrequencyPoints() const { return (int(FFTNuimber) + 1) * 256.0; }

std::vector<double> LFFt::FrequencyGrid() const
{
    // It depends on the sample rate and point count alone: worked out again only when they change.
    const int key = int(SampleRate) * 16 + int(FFTNuimber);
    // The two settings share one number, which is unique as long as the value of FFTNuimber stays
    // below 16.
    if (key != m_frequencyGridKey) {
        m_frequencyGrid.clear();
        // A frequency's log is stretched so that FrequencyRange falls on FrequencyPoints. With a
        // range of 24000 and 1024 points the scale is 1024 / 4.380 = 233.8, and 1000 lies at 3 *
        // 233.8 = 701. So X counts points even though the grid is spaced by logs, and these values
        // suit a linear X axis.
        const double scale = FrequencyPoints() / std::log10(FrequencyRange());
        for (int i = 1; i <= 14; ++i)
            for (int j = 1; j <= 10; ++j)
                m_frequencyGrid.push_back(std::log10(j * std::pow(10.0, i)) * scale);
        m_frequencyGridKey = key;
    }
    return m_frequencyGrid;
}

std::vector<double> LFFt::VertGridValues() const
{
    // A linear axis takes the fixed frequency lines and uses neither m_numVertGrid nor its limits;
    // lines beyond the limits are off the page.
    if (m_xAxisFormat == TAxisFormat::Linear)
        return FrequencyGrid();
    std::vector<double> v;
    const int n = m_numVertGrid;
    if (Finite(m_logXMin) && Finite(m_logXMax)) {
        int k = int(std::trunc(std::floor(std::max(m_logXMin, -1000.0))));
        for (int d = 0; k < m_logXMax && d < kMaxDecades; ++k, ++d) {
            const double a = std::pow(10.0, k), b = std::pow(10.0, k + 1);
            v.push_back(a);
            for (int j = 1; j <= n; ++j)
                v.push_back(a + j * (b - a) / (n + 1));
        }
    }
    return v;
}

void LFFt::DrawGrid(QPainter& p)
{
    const int w = m_plotPage.Width(), h = m_plotPage.Height();
    p.setPen(Pen(m_gridColor));
    int px = 0;
    if (m_showHorzGrid)
        for (double y : HorzGridValues())
            if (PixelOf(ScreenY(y), px))
                p.drawLine(0, px, w, px);
    if (m_showVertGrid)
        for (double x : VertGridValues())
            if (PixelOf(ScreenX(x), px))
                p.drawLine(px, 0, px, h);
}

void LFFt::DrawTicks(QPainter& p)
{
    const int h = m_plotPage.Height();
    p.setPen(Pen(m_axisColor));
    int px = 0;
    if (m_showHorzTicks)
        for (double y : HorzGridValues())
            if (PixelOf(ScreenY(y), px))
                p.drawLine(0, px, m_horzTickLength, px);
    if (m_showVertTicks) {
        // Ticks on a linear axis are 2 pixels longer than the set length. They stand on the bottom
        // edge and reach upward.
        const int reach = m_xAxisFormat == TAxisFormat::Linear ? m_vertTickLength + 2 : m_vertTickLength;
        for (double x : VertGridValues())
            if (PixelOf(ScreenX(x), px))
                p.drawLine(px, h, px, h - reach);
    }
}

void LFFt::DrawAxis(QPainter& p)
{
    if (!Visible())
        return;
    const int w = m_plotPage.Width(), h = m_plotPage.Height();
    p.setPen(Pen(m_axisColor));
    p.setBrush(Qt::NoBrush);
    const auto frame = [&] { p.drawRect(GdiRect(0, 0, w, h)); };
    // Draws the lines through y = 0 and x = 0. With equal limits Scale gives 0 for any value,
    // which would put a line on the page's edge, so that case is left out. On a log axis with the
    // minimum below the maximum, zero maps outside the page and no line shows.
    const auto centre = [&] {
        int px = 0;
        if (m_yMax != m_yMin && PixelOf(ScreenY(0), px))
            p.drawLine(0, px, w, px);
        if (m_xMax != m_xMin && PixelOf(ScreenX(0), px))
            p.drawLine(px, 0, px, h);
    };
    switch (m_axisStyle) {
    case TAxisStyle::Box: frame(); break;
    case TAxisStyle::Centered: centre(); break;
    case TAxisStyle::CenteredBox: frame(); centre(); break;
    case TAxisStyle::LB:
        p.drawLine(0, 0, 0, h - 1);
        p.drawLine(0, h - 1, w, h - 1);
        break;
    case TAxisStyle::None: break;
    }
}

void LFFt::DrawOnePlot(QPainter& p, const TPlotListMember& plot)
{
    if (!Visible())
        return;
    const double W = m_plotPage.Width(), H = m_plotPage.Height();
    const int mid = m_plotPage.Height() / 2;
    // Style 0 is a bare line, 1 and 2 are points alone, 3 and 4 are points joined by lines. Styles
    // 1 and 3 fill the points with the curve's colour, the others with the background. The brush
    // of the last curve drawn stays in m_plotBrush for the markers.
    const bool filled = plot.style == 1 || plot.style == 3;
    m_plotBrush = filled ? plot.color : m_color;
    p.setPen(Pen(plot.color));
    p.setBrush(ToQColor(m_plotBrush));

    // A line plot is all in the pen's colour, so its segments and strokes go out as one
    // polyline; with points, each segment, point and stroke is drawn in its turn, so what
    // comes later lies on top.
    const bool batched = plot.style == 0;
    // The pen's place as the class library keeps it; a point that is not a number leaves
    // the pen nowhere, so the next point only moves there.
    QPoint pen;
    bool penSet = false;
    std::vector<QLine> lines;
    if (batched)
        lines.reserve(size_t(plot.count) + 64);
    // In one colour the order of the lines does not count, so a batch leaves out what the
    // page would clip whole and what an earlier line already covers: a curve of a thousand
    // points on a narrow plot puts many on one column.
    const QRect page = p.device() ? QRect(0, 0, p.device()->width(), p.device()->height()) : QRect();
    // True only when both ends lie beyond the same side, with a pixel to spare. A slanted line
    // that passes a corner without touching the page is kept and left to the clipping.
    const auto outside = [&](const QPoint& a, const QPoint& b) {
        return (a.x() < page.left() - 1 && b.x() < page.left() - 1) ||
               (a.x() > page.right() + 1 && b.x() > page.right() + 1) ||
               (a.y() < page.top() - 1 && b.y() < page.top() - 1) ||
               (a.y() > page.bottom() + 1 && b.y() > page.bottom() + 1);
    };
    const auto batch = [&](const QPoint& a, const QPoint& b) {
        if (outside(a, b))
            return;
        const QLine l(a, b);
        // Several points on one pixel give the same zero-length line again and again; comparing
        // with the last one is enough to drop them.
        if (!lines.empty() && lines.back() == l)
            return;
        lines.push_back(l);
    };
    // The strokes of the wave fill all reach one line (the middle or the bottom): those of
    // one column together cover what one stroke from their top to their bottom covers.
    struct Stroke {
        int x = 0, top = 0, bottom = 0;
        bool open = false;
    } stroke;
    std::vector<QLine> strokes;
    // Moves the open column to the list. It must also run once after the last point, or the final
    // column would be lost.
    const auto flushStroke = [&]() {
        if (stroke.open)
            strokes.emplace_back(stroke.x, stroke.top, stroke.x, stroke.bottom);
        stroke.open = false;
    };
    const auto batchStroke = [&](int x, int from, int to) {
        const int top = std::min(from, to), bottom = std::max(from, to);
        if (outside(QPoint(x, top), QPoint(x, bottom)))
            return;
        // Joining is right only because all strokes of a fill share one end. With the middle at
        // 100, strokes from 60 to 100 and from 100 to 130 in the same column become one from 60 to
        // 130, with no gap between them.
        if (stroke.open && stroke.x == x) {
            stroke.top = std::min(stroke.top, top);
            stroke.bottom = std::max(stroke.bottom, bottom);
            return;
        }
        flushStroke();
        stroke = Stroke{x, top, bottom, true};
    };
    const auto moveTo = [&](int x, int y) { pen = QPoint(x, y); penSet = true; };
    // Without a place for the pen, nothing is drawn and the pen only moves. This is what breaks
    // the curve at a point that is not a number.
    const auto lineTo = [&](int x, int y) {
        if (penSet) {
            if (batched)
                batch(pen, QPoint(x, y));
            else
                p.drawLine(pen, QPoint(x, y));
        }
        moveTo(x, y);
    };
    // A stroke of the fill: from (x, from) to (x, to), the pen left at the end.
    const auto strokeTo = [&](int x, int from, int to) {
        // Both branches leave the pen at the stroke's end and not on the curve's point, so the
        // next line starts from there. Swapping from and to would change the picture.
        if (batched) {
            batchStroke(x, from, to);
            moveTo(x, to);
        } else {
            moveTo(x, from);
            lineTo(x, to);
        }
    };
    const int s = m_pointSize;
    // A size of 2 gives a square 4 pixels wide, from px - 2 to px + 1, since the far edge is
    // exclusive.
    const auto point = [&](int px, int py) { p.drawRect(GdiRect(px - s, py - s, px + s, py + s)); };
    for (int i = 0; i < plot.count; ++i) {
        const double dx = ScreenX(plot.x[size_t(i)]);
        const double dy = ScreenY(plot.y[size_t(i)]);
        if (!Finite(dx) || !Finite(dy)) {
            penSet = false;
            continue;
        }
        // On a page 300 wide, points left of -600 or from 900 on are not drawn to. Only the pen
        // goes there, and no point or fill stroke is made.
        if (dx < -2 * W || dx >= 3 * W || dy < -2 * H || dy >= 3 * H) {
            // Held within what a pixel can be: the next line still comes from that side.
            moveTo(int(std::trunc(std::clamp(dx, -1.0e6, 1.0e6))), int(std::trunc(std::clamp(dy, -1.0e6, 1.0e6))));
            continue;
        }
        const int px = int(std::trunc(dx)), py = int(std::trunc(dy));
        // Gives the pen its first place, so the first line starts on the curve's own point.
        if (i == 0)
            moveTo(px, py);
        switch (plot.style) {
        case 0: lineTo(px, py); break;
        case 1:
        case 2: point(px, py); break;
        case 3:
        case 4:
            lineTo(px, py);
            point(px, py);
            moveTo(px, py);
            break;
        default: break;
        }
        // Wave type 1 fills between the curve and the middle. Above the middle the stroke ends
        // there, below it the stroke ends on the curve, and the pen stays at that end.
        if (m_waveType == 1) {
            if (py <= mid)
                strokeTo(px, py, mid);
            else
                strokeTo(px, mid, py);
        } else if (m_waveType == 2) {
            // Twice the middle is the page's bottom, rounded down to an even row: 200 for a height
            // of 201.
            strokeTo(px, py, 2 * mid);
        }
    }
    flushStroke();
    lines.insert(lines.end(), strokes.begin(), strokes.end());
    if (!lines.empty())
        p.drawLines(lines.data(), int(lines.size()));
}

QString LFFt::XText(double v) const { return FormatPlotNumber(v, m_xLabelFormat, m_xLabelPrecision, m_xLabelDigits); }
QString LFFt::YText(double v) const { return FormatPlotNumber(v, m_yLabelFormat, m_yLabelPrecision, m_yLabelDigits); }

namespace {
template <typename T>
void Put(std::string& k, const T& v)
{
    // Copies the value's raw bytes, so it is for numbers and flags only. Strings take the overload
    // below, which the compiler prefers for a QString.
    k.append(reinterpret_cast<const char*>(&v), sizeof v);
}
void Put(std::string& k, const QString& s)
{
    // The length goes before the characters, so that two neighbouring strings cannot run together
    // into the same bytes as another pair.
    Put(k, s.size());
    k.append(reinterpret_cast<const char*>(s.constData()), size_t(s.size()) * sizeof(QChar));
}
}   // namespace

// A label page is filled and written whole from the values in its key: the same key, the
// same picture.
bool LFFt::FromMemo(TPaintPage& page, PageMemo& memo, std::string& key)
{
    // Completes the caller's key with what all label pages share. The caller hands the same key to
    // KeepMemo later, so this must run first. For a page without area the key stays unfinished,
    // which does no harm as KeepMemo then stores an empty one.
    if (!page.HasArea())
        return false;
    Put(key, page.Bitmap().width());
    Put(key, page.Bitmap().height());
    Put(key, int(page.Bitmap().format()));
    Put(key, m_color);
    Put(key, AxisLabelColor);
    Put(key, m_axisLabelFont.font.key());
    if (key != memo.key || memo.picture.size() != page.Bitmap().size())
        return false;
    page.Bitmap() = memo.picture;
    return true;
}

void LFFt::KeepMemo(TPaintPage& page, PageMemo& memo, std::string&& key)
{
    memo.key = page.HasArea() ? std::move(key) : std::string();
    // A deep copy, so later drawing on the page cannot change the kept picture.
    memo.picture = page.HasArea() ? page.Bitmap().copy() : QImage();
}

void LFFt::PaintXAxisLabels()
{
    if (!m_showXLabel)
        return;
    std::string key;
    // The width of the plot page is in the key because ScreenX scales by it, though the labels are
    // written on another page.
    Put(key, m_plotPage.Width());
    Put(key, int(m_xAxisFormat));
    for (double v : {m_xMin, m_xMax, m_logXMin, m_logXMax})
        Put(key, v);
    Put(key, int(m_xLabelFormat));
    Put(key, m_xLabelPrecision);
    Put(key, m_xLabelDigits);
    Put(key, int(FFTNuimber));
    Put(key, int(SampleRate));
    if (FromMemo(m_xLabelPage, m_xLabelMemo, key)) {
        UpdatePaintPage(m_xLabelPage);
        return;
    }
    m_xLabelPage.Fill(m_color);
    if (m_xLabelPage.HasArea()) {
        QPainter p(&m_xLabelPage.Bitmap());
        p.setFont(m_axisLabelFont.font);
        p.setPen(ToQColor(AxisLabelColor));
        // The 14 texts and their widths depend on the font and the X settings alone.
        const QString key = QStringLiteral("%1|%2|%3|%4")
                                .arg(p.font().key())
                                .arg(int(m_xLabelFormat))
                                .arg(m_xLabelPrecision)
                                .arg(m_xLabelDigits);
        // This key hides the outer one inside the block; KeepMemo below gets the outer. The two
        // serve different ends: this one spares the texts and their widths when only the limits or
        // the page width have changed.
        if (key != m_xLabelKey) {
            m_xLabels.clear();
            for (int i = 1; i <= 14; ++i) {
                const double decade = std::pow(10.0, i);
                // From 1000 on the text counts in thousands: with the default settings i = 2 gives
                // 100HZ, i = 3 gives 1KHZ and i = 5 gives 100KHZ.
                const QString text = (decade >= 1000 ? XText(std::pow(10.0, i - 3)) + "K" : XText(decade)) + "HZ";
                m_xLabels.push_back({text, TextWidth(p.font(), text)});
            }
            m_xLabelKey = key;
        }
        const double scale = FrequencyPoints() / std::log10(FrequencyRange());
        for (int i = 1; i <= 14; ++i) {
            // The position of the grid line for 10 to the power i, since its log is i; each label
            // thus stands centred under its line. ScreenX measures from the plot page's left edge,
            // which Place also gives to the label page. Decades beyond the limits fall outside the
            // page and are cut off.
            const double x = i * scale;
            const XLabel& label = m_xLabels[size_t(i - 1)];
            int px = 0;
            if (PixelOf(ScreenX(x) - label.width * 0.5, px))
                TextAt(p, px, 1, label.text);
        }
    }
    KeepMemo(m_xLabelPage, m_xLabelMemo, std::move(key));
    UpdatePaintPage(m_xLabelPage);
}

void LFFt::PaintYAxisLabels()
{
    if (!m_showYLabel)
        return;
    std::string key;
    Put(key, m_plotPage.Height());
    Put(key, int(m_yAxisFormat));
    for (double v : {m_yMin, m_yMax, m_logYMin, m_logYMax})
        Put(key, v);
    Put(key, int(m_yLabelFormat));
    Put(key, m_yLabelPrecision);
    Put(key, m_yLabelDigits);
    Put(key, m_numHorzGrid);
    // The page's own width counts here, as the texts are set against its right edge.
    Put(key, m_yLabelPage.Width());
    if (FromMemo(m_yLabelPage, m_yLabelMemo, key)) {
        UpdatePaintPage(m_yLabelPage);
        return;
    }
    m_yLabelPage.Fill(m_color);
    if (m_yLabelPage.HasArea()) {
        QPainter p(&m_yLabelPage.Bitmap());
        p.setFont(m_axisLabelFont.font);
        p.setPen(ToQColor(AxisLabelColor));
        const int pageW = m_yLabelPage.Width();
        const int th = TextHeight(p.font());
        // Texts end 2 pixels short of the page's right edge. A position without a pixel writes
        // nothing.
        const auto label = [&](double value, double y) {
            const QString text = YText(value) + "dB";
            int py = 0;
            if (PixelOf(y, py))
                TextAt(p, pageW - TextWidth(p.font(), text) - 2, py, text);
        };
        if (m_yAxisFormat == TAxisFormat::Linear) {
            // The maximum is written from the top row down and the minimum raised by a full text
            // height, so neither is cut off at the page's ends. The numbers between are centred on
            // their grid lines, whose values are worked out as in HorzGridValues.
            label(m_yMax, 0);
            label(m_yMin, std::trunc(ScreenY(m_yMin) - th));
            for (int i = 1; i <= m_numHorzGrid; ++i) {
                const double v = m_yMin + i * (m_yMax - m_yMin) / (m_numHorzGrid + 1);
                label(v, std::trunc(ScreenY(v) - th / 2));
            }
        } else if (Finite(m_logYMin) && Finite(m_logYMax)) {
            // Starts one decade above the one that holds the minimum and stops before the maximum:
            // limits 1 to 1000 are labelled at 10 and 100 only.
            int k = int(std::trunc(std::floor(std::max(m_logYMin, -1000.0)))) + 1;
            for (int d = 0; k < m_logYMax && d < kMaxDecades; ++k, ++d) {
                const double v = std::pow(10.0, k);
                label(v, std::trunc(ScreenY(v) - th / 2));
            }
        }
    }
    KeepMemo(m_yLabelPage, m_yLabelMemo, std::move(key));
    UpdatePaintPage(m_yLabelPage);
}

void LFFt::PaintTitles()
{
    if (m_showPlotTitle) {
        m_titlePage.Fill(m_color);
        if (m_titlePage.HasArea()) {
            QPainter p(&m_titlePage.Bitmap());
            p.setFont(m_plotTitleFont.font);
            p.setPen(ToQColor(m_plotTitleFont.color));
            const int th = TextHeight(p.font());
            // Centred over the plot and not over the control: the title page starts at column 0,
            // so the plot's left edge is added. Place makes the page two text heights tall, which
            // leaves half a height above the text: 26 - 19 = 7 for a text 13 high.
            TextAt(p, (m_plotPage.Width() - TextWidth(p.font(), m_plotTitle)) / 2 + m_plotPage.Destination().left(),
                   m_titlePage.Height() - 3 * th / 2, m_plotTitle);
        }
        UpdatePaintPage(m_titlePage);
    }
    if (m_showXTitle) {
        m_xTitlePage.Fill(m_color);
        if (m_xTitlePage.HasArea()) {
            QPainter p(&m_xTitlePage.Bitmap());
            p.setFont(m_axisTitleFont.font);
            p.setPen(ToQColor(m_axisTitleFont.color));
            const int th = TextHeight(p.font());
            TextAt(p, (m_xTitlePage.Width() - TextWidth(p.font(), m_xTitle)) / 2, m_xTitlePage.Height() - 3 * th / 2,
                   m_xTitle);
        }
        UpdatePaintPage(m_xTitlePage);
    }
    if (m_showYTitle) {
        m_yTitlePage.Fill(m_color);
        m_cornerPage.Fill(m_color);
        for (TPaintPage* page : {&m_cornerPage, &m_yTitlePage}) {
            if (!page->HasArea())
                continue;
            QPainter p(&page->Bitmap());
            p.setFont(m_axisTitleFont.font);
            p.setPen(ToQColor(m_axisTitleFont.color));
            if (page == &m_cornerPage)
                TextAt(p, 0, 0, m_yTitle);
            else
                TextAt(p, TextHeight(p.font()) / 2, (m_plotPage.Height() - TextWidth(p.font(), m_yTitle)) / 2, m_yTitle);
        }
        UpdatePaintPage(m_yTitlePage);
    }
    // The strip beside the plot has no text, but its pixels on the canvas still need the
    // background colour.
    m_rightPage.Fill(m_color);
    UpdatePaintPage(m_rightPage);
}

void LFFt::ClearPlot()
{
    // Drawings still due would otherwise be done later, over the cleared pages.
    DrawDue();
    // Only the pages are cleared: nothing is copied to the canvas here, and the plots stay in the
    // list, so the next drawing brings the curves back.
    if (m_showXLabel)
        m_xLabelPage.Fill(m_color);
    if (m_showXTitle)
        m_xTitlePage.Fill(m_color);
    if (m_showYLabel)
        m_yLabelPage.Fill(m_color);
    if (m_showYTitle) {
        m_yTitlePage.Fill(m_color);
        m_cornerPage.Fill(m_color);
    }
    if (m_showPlotTitle)
        m_titlePage.Fill(m_color);
    m_rightPage.Fill(m_color);
    m_plotPage.Fill(m_color);
    m_plotBrush = m_color;
}

// --- user drawing

void LFFt::DrawUserGrid(double x, TColor color)
{
    // A plot page still due would be filled after this line and wipe it out. The line itself is
    // not stored and lasts only until the plot page is next drawn.
    DrawDue();
    int px = 0;
    if (m_plotPage.HasArea() && PixelOf(ScreenX(x), px)) {
        QPainter p(&m_plotPage.Bitmap());
        p.setPen(Pen(color));
        p.drawLine(px, 0, px, m_plotPage.Height());
    }
    UpdatePaintPage(m_plotPage);
}

void LFFt::DrawUserGrid(double x, double y, TColor color)
{
    DrawDue();
    int px = 0, py = 0;
    if (m_plotPage.HasArea() && PixelOf(ScreenX(x), px) && PixelOf(ScreenY(y), py)) {
        // The line runs from the value to the middle row of the page, upward or downward.
        const int mid = m_plotPage.Height() / 2;
        QPainter p(&m_plotPage.Bitmap());
        p.setPen(Pen(color));
        p.drawLine(px, std::min(py, mid), px, std::max(py, mid));
    }
    UpdatePaintPage(m_plotPage);
}

void LFFt::DrawUserGrid(double y, double x, TColor color, int n, bool hidden)
{
    // This overload takes y before x, unlike the one above. It also stores the position, colour
    // and visibility in marker n, so the marker moves with it; a bad number or value leaves both
    // page and marker alone.
    if (!LFFtMarkers::ValidNumber(n) || !Finite(x) || !Finite(y))
        return;
    DrawDue();
    m_markers[n].x = x;
    m_markers[n].y = y;
    m_markers[n].fillColor = color;
    m_markers[n].hidden = hidden ? 1 : 0;
    int px = 0, py = 0;
    if (m_plotPage.HasArea() && PixelOf(ScreenX(x), px) && PixelOf(ScreenY(y), py)) {
        QPainter p(&m_plotPage.Bitmap());
        p.setPen(Pen(color));
        p.setBrush(ToQColor(m_plotBrush));
        // Makes a square of 7 by 7 pixels centred on the point, from px - 3 to px + 3.
        p.drawRect(GdiRect(px - 3, py - 3, px + 4, py + 4));
    }
    UpdatePaintPage(m_plotPage);
}

void LFFt::drawTextA(int size, double x, double y, TColor color, const QString& text, int n)
{
    DrawDue();
    int px = 0, py = 0;
    if (m_plotPage.HasArea() && PixelOf(ScreenX(x), px) && PixelOf(ScreenY(y), py)) {
        QPainter p(&m_plotPage.Bitmap());
        // The size is held between 1 and 200. The text's top left corner stands on the point, and
        // like the lines above it is not kept for later drawings.
        p.setFont(MakeFont("Arial", std::clamp(size, 1, 200)));
        p.setPen(ToQColor(color));
        TextAt(p, px, py, text);
    }
    // The marker shown is the one before n; n = 0 names none.
    if (LFFtMarkers::ValidNumber(n - 1))
        m_markers[n - 1].hidden = 0;
    UpdatePaintPage(m_plotPage);
}

void LFFt::DrawMouseCoord()
{
    if (!m_showCoordinates || !Visible())
        return;
    // The readout box lies over the plot page, so a plot page copied after it would hide the
    // numbers.
    DrawDue();
    m_readoutPage.Fill(m_color);
    if (m_readoutPage.HasArea()) {
        QPainter p(&m_readoutPage.Bitmap());
        p.setFont(m_mouseCoordFont.font);
        p.setPen(ToQColor(m_mouseCoordFont.color));
        TextAt(p, 0, 0, "x = " + XText(m_mouseX));
        TextAt(p, 0, TextHeight(p.font()) + 3, "y = " + YText(m_mouseY));
    }
    UpdatePaintPage(m_readoutPage);
}

bool LFFt::SetPlotWidth(int width)
{
    DrawDue();
    m_plotPage.SetWidth(width);
    // The recorded layout is kept in step with the page, because later layouts are compared with
    // it. The width lasts until the next layout, which sets the right edge from the control's
    // width again.
    m_layout.plot.right = m_layout.plot.left + width;
    return true;
}

// --- markers

void LFFt::DrawBlock(double y, double x, TColor fill, TColor pen, TColor text, int number, int shape)
{
    // Here too y comes before x. A refused call leaves the marker as it was.
    if (!LFFtMarkers::ValidNumber(number) || !Finite(x) || !Finite(y))
        return;
    TFFtBlock& b = m_markers[number];
    b.x = x;
    b.y = y;
    b.fillColor = fill;
    b.penColor = pen;
    b.textColor = text;
    // Any shape is kept, as the byte the table holds; one without a drawing shows nothing.
    b.shape = uint8_t(shape);
    b.hidden = 0;
    // The table is filled before this, so whichever way the marker comes to be drawn, now or
    // later, it is drawn from the new values.
    if (DeferOverPlot(Step::Block, number, shape))
        return;
    PaintPlacedBlock(number, shape);
}

void LFFt::PaintPlacedBlock(int number, int shape)
{
    // The tab is drawn only by the repaint of all markers.
    if (m_plotPage.HasArea() && uint8_t(shape) < 4) {
        QPainter p(&m_plotPage.Bitmap());
        m_markers.PaintOne(p, MarkerFrame(), number);
    }
    UpdatePaintPage(m_plotPage);
}

// Gives the marker's stored axis values cut to whole numbers, not its place on the screen: x =
// 12.9 gives 12. A value too large for PixelOf reads as 0, as does an unknown marker.
QPoint LFFt::GetBlockPos(int number) const
{
    if (!LFFtMarkers::ValidNumber(number))
        return QPoint(0, 0);
    const TFFtBlock& b = m_markers[number];
    int x = 0, y = 0;
    PixelOf(b.x, x);
    PixelOf(b.y, y);
    return QPoint(x, y);
}

// Only stores the shape; it shows when the markers are next painted.
void LFFt::SetFBlockType(int shape, int number)
{
    if (LFFtMarkers::ValidNumber(number))
        m_markers[number].shape = uint8_t(shape);
}

const TFFtBlock& LFFt::Block(int number) const
{
    // A number outside the table gives the nearest marker, so -1 reads marker 0. The reference
    // points into the table and follows later changes.
    return m_markers[std::clamp(number, 0, LFFtMarkers::kCount - 1)];
}
