// When the plot control draws. With AutoRedraw on, a drawing asked for waits until the
// control is next painted or read (a copy to the screen, a grab, Canvas()), however often it
// is asked for in between: each page is drawn once, in the order of its last request, with
// the values of that request, so what is shown is what drawing at once would have left.
// With AutoRedraw off the owner draws when it chooses: every drawing is done when asked for.
#include "controls/LFFt.h"
#include <QPainter>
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
    if (!m_autoRedraw) {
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
    if (m_painting || m_canvas.isNull())
        return;
    // As a copy of those pages would: the next paint shows them, drawn first.
    const auto ask = [this](const TPaintPage& p) {
        if (p.HasArea()) {
            m_copyPending = true;
            update(p.Destination());
        }
    };
    switch (page) {
    case Step::Plot: ask(m_plotPage); break;
    case Step::XLabels: ask(m_xLabelPage); break;
    case Step::YLabels: ask(m_yLabelPage); break;
    case Step::Titles:
        if (m_showPlotTitle)
            ask(m_titlePage);
        if (m_showXTitle)
            ask(m_xTitlePage);
        if (m_showYTitle)
            ask(m_yTitlePage);
        ask(m_rightPage);
        break;
    default: break;
    }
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
    return true;
}

LFFt::DrawInputs LFFt::Inputs() const
{
    return DrawInputs{m_color, m_axisColor, AxisLabelColor, m_waveType, FFTNuimber, SampleRate};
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
        Run(s);
    }
    m_markers = markers;
    Apply(inputs);
}

const QImage& LFFt::Canvas() const
{
    const_cast<LFFt*>(this)->DrawDue();
    return m_canvas;
}

void LFFt::setVisible(bool visible)
{
    // What was due is drawn as it would have been, with the visibility of its moment.
    if (visible != Visible())
        DrawDue();
    TPaintBox::setVisible(visible);
}
