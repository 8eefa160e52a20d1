// When the plot control draws. With AutoRedraw on, a drawing asked for waits until the
// control is next painted or read (a copy to the screen, a grab, Canvas()), however often it
// is asked for in between: each page is drawn once, in the order of its last request, with
// the values of that request, so what is shown is what drawing at once would have left.
// A step keeps the colours and markers of its request; before a setter changes the limits,
// the page places or what a page is written from, the steps that read them are drawn first,
// unless the drawing the setter asks for then covers them (CoveredBy).
// With AutoRedraw off the owner draws when it chooses: every drawing is done when asked for.
#include "controls/LFFt.h"
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <iterator>

// A label page that is not shown, or the axis, paints none.
bool LFFt::PaintsMarkers(Step step)
{
    return step == Step::Plot || step == Step::Titles || step == Step::Block || step == Step::Markers;
}

void LFFt::Request(Step page)
{
    // Only what drawing at once would draw: the plot page while visible, a label page
    // while shown.
    if ((page == Step::Plot && !Visible()) || (page == Step::XLabels && !m_showXLabel) ||
        (page == Step::YLabels && !m_showYLabel))
        return;
    const DueStep step{page, 0, 0, m_markers, Inputs()};
    if (!m_autoRedraw || m_drawAtOnce) {
        DrawDue();
        Run(step);
        return;
    }
    if (page == Step::Plot) {
        // The page is drawn anew: what was to be drawn over it is gone with the old picture.
        m_due.erase(std::remove_if(m_due.begin(), m_due.end(),
                                   [](const DueStep& s) {
                                       return s.step == Step::Plot || s.step == Step::Block ||
                                              s.step == Step::Axis || s.step == Step::Markers;
                                   }),
                    m_due.end());
    } else {
        // Drawn later, it covers what its earlier drawing copied; left in its place are the
        // markers that drawing painted on the plot page, unless the plot page is drawn anew
        // after it or the step before paints the same.
        const auto earlier = std::find_if(m_due.begin(), m_due.end(), [page](const DueStep& s) { return s.step == page; });
        if (earlier != m_due.end()) {
            const bool plotAfter = std::any_of(std::next(earlier), m_due.end(), [](const DueStep& s) { return s.step == Step::Plot; });
            if (plotAfter || (earlier != m_due.begin() && PaintsMarkers(std::prev(earlier)->step) &&
                              std::prev(earlier)->markers == earlier->markers))
                m_due.erase(earlier);
            else
                earlier->step = Step::Markers;
        }
    }
    if (m_due.size() >= kMostDueSteps)
        DrawDue();
    m_due.push_back(step);
    // As a copy of those pages would: the next paint shows them, drawn first.
    switch (page) {
    case Step::Plot: AskCopy(m_plotPage); break;
    case Step::XLabels: AskCopy(m_xLabelPage); break;
    case Step::YLabels: AskCopy(m_yLabelPage); break;
    case Step::Titles:
        if (m_showPlotTitle)
            AskCopy(m_titlePage);
        if (m_showXTitle)
            AskCopy(m_xTitlePage);
        if (m_showYTitle)
            AskCopy(m_yTitlePage);
        AskCopy(m_rightPage);
        break;
    default: break;
    }
}

void LFFt::AskCopy(const TPaintPage& page)
{
    if (m_painting || m_canvas.isNull() || !page.HasArea())
        return;
    m_copyPending = true;
    update(page.Destination());
}

bool LFFt::DeferOverPlot(Step step, int number, int shape)
{
    if (m_due.empty())
        return false;
    if (m_due.size() >= kMostDueSteps) {
        DrawDue();
        return false;
    }
    m_due.push_back(DueStep{step, number, shape, m_markers, Inputs()});
    // A placed marker is copied to the screen with the plot page it is drawn on.
    if (step == Step::Block)
        AskCopy(m_plotPage);
    return true;
}

// Called with something due. Each step's own drawing reads the values named here; every
// step also paints the markers on the plot page (or draws there), which maps through the
// limits and the page places, so a change of those can wait only for a new plot page.
bool LFFt::CoveredBy(unsigned alters, Redraws redraw, const PageLayout& next) const
{
    const bool plotAgain = Visible() && (redraw == Redraws::PlotPage || redraw == Redraws::PlotsAndLabels ||
                                         redraw == Redraws::All);
    if ((alters & (kLimits | kLayout)) && !plotAgain)
        return false;
    const bool labelsAgain = redraw == Redraws::PlotsAndLabels || redraw == Redraws::All;
    const bool xLabelsAgain = labelsAgain && next.show.xLabel;
    const bool yLabelsAgain = labelsAgain && next.show.yLabel;
    const bool titlesAgain = redraw == Redraws::Titles || redraw == Redraws::All;
    QRegion due;
    for (const DueStep& s : m_due) {
        unsigned reads = kLimits | kLayout;
        bool again = plotAgain;   // a new plot page drops what was to be drawn on the old
        switch (s.step) {
        case Step::Plot:
        case Step::Axis: reads |= kPlotLook; break;
        case Step::Block:
        case Step::Markers: break;
        case Step::XLabels:
            reads |= kXLabelLook;
            again = xLabelsAgain;
            break;
        case Step::YLabels:
            reads |= kYLabelLook;
            again = yLabelsAgain;
            break;
        case Step::Titles:
            reads = kLayout | kTitleLook;
            again = titlesAgain;
            break;
        }
        if ((alters & reads) && !again)
            return false;
        if (alters & kLayout)
            due += Copies(s.step, m_layout, Switches());
    }
    if (!(alters & kLayout))
        return true;
    // Pages that land elsewhere: what the due drawings copied must lie under what is drawn
    // again.
    QRegion again;
    if (plotAgain)
        again += Copies(Step::Plot, next, next.show);
    if (xLabelsAgain)
        again += Copies(Step::XLabels, next, next.show);
    if (yLabelsAgain)
        again += Copies(Step::YLabels, next, next.show);
    if (titlesAgain)
        again += Copies(Step::Titles, next, next.show);
    return (due - again).isEmpty();
}

QRegion LFFt::Copies(Step step, const PageLayout& l, const LayoutSwitches& show)
{
    QRegion r;
    switch (step) {
    case Step::Plot:
    case Step::Block: r += l.plot.Destination(); break;
    case Step::XLabels: r += l.xLabel.Destination(); break;
    case Step::YLabels: r += l.yLabel.Destination(); break;
    case Step::Titles:
        if (show.plotTitle)
            r += l.title.Destination();
        if (show.xTitle)
            r += l.xTitle.Destination();
        if (show.yTitle)
            r += l.yTitle.Destination();
        r += l.right.Destination();
        break;
    case Step::Axis:
    case Step::Markers: break;
    }
    return r;
}

void LFFt::SetDrawAtOnce(bool on)
{
    DrawDue();
    m_drawAtOnce = on;
}

LFFt::DrawInputs LFFt::Inputs() const
{
    return DrawInputs{m_color, m_axisColor, AxisLabelColor, m_waveType, FFTNuimber, SampleRate, Height()};
}

void LFFt::Apply(const DrawInputs& in)
{
    m_color = in.color;
    m_axisColor = in.axisColor;
    AxisLabelColor = in.axisLabelColor;
    m_waveType = in.waveType;
    FFTNuimber = in.fftNumber;
    SampleRate = in.sampleRate;
}

void LFFt::Run(const DueStep& s)
{
    switch (s.step) {
    case Step::Plot: PaintPlots(); break;
    case Step::XLabels: PaintXAxisLabels(); break;
    case Step::YLabels: PaintYAxisLabels(); break;
    case Step::Titles: PaintTitles(); break;
    case Step::Block: PaintPlacedBlock(s.number, s.shape); break;
    case Step::Axis:
        if (m_plotPage.HasArea() && Visible()) {
            QPainter p(&m_plotPage.Bitmap());
            DrawAxis(p);
        }
        break;
    case Step::Markers: BlockPaint(); break;
    }
}

void LFFt::DrawDue()
{
    if (m_due.empty())
        return;
    std::vector<DueStep> due;
    due.swap(m_due);
    const LFFtMarkers markers = m_markers;
    const DrawInputs inputs = Inputs();
    for (const DueStep& s : due) {
        m_markers = s.markers;
        Apply(s.inputs);
        m_stepHeight = s.inputs.clientHeight;
        Run(s);
    }
    m_markers = markers;
    Apply(inputs);
    m_stepHeight = -1;
}

const QImage& LFFt::Canvas() const
{
    const_cast<LFFt*>(this)->DrawDue();
    return m_canvas;
}

void LFFt::setVisible(bool visible)
{
    // What was due is drawn as it would have been, with the visibility of its moment.
    const bool shown = visible && !Visible();
    if (visible != Visible())
        DrawDue();
    // Shown again, the control is painted whole, as after an expose.
    if (shown)
        m_wholePaintDue = true;
    TPaintBox::setVisible(visible);
}
