#pragma once
// The plot control on which the editor draws equaliser responses: numbered data series
// mapped to pixels with a linear or log scale, over a background, grid, ticks, axis,
// labels and titles, plus a table of 15 markers. Every step draws on its own off-screen
// page and copies only that page to the control. The control takes no mouse input of its
// own: the owner handles the paint box's mouse events and reads the plot back.
#include "controls/LFFtMarkers.h"
#include "controls/TPaintPage.h"
#include "controls/TPlotList.h"
#include "platform/widgets/Graphics.h"
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

enum class TAxisStyle : uint8_t { Box, Centered, CenteredBox, LB, None };
enum class TAxisFormat : uint8_t { Linear, Log };
enum class TStringFloatFormat : uint8_t { sffGeneral, sffExponent, sffFixed, sffNumber, sffCurrency };
enum class TFFTNumber : uint8_t { n256, n512, n1024, n2048 };
enum class TSampleRate : uint8_t { n48000, n96000, n192000 };

// A font of the class library: the face and its colour.
struct TPlotFont {
    QFont font;
    TColor color = clLime;
    bool operator==(const TPlotFont& o) const { return color == o.color && font == o.font; }
};

// A number as text in one of the class library's float formats: precision is the count of
// significant digits, digits the decimals (fixed, number, currency) or the least count of
// exponent digits (general, exponent).
QString FormatPlotNumber(double value, TStringFloatFormat format, int precision, int digits);

class LFFt : public TPaintBox {
    Q_OBJECT
public:
    explicit LFFt(QWidget* owner = nullptr, const QString& name = QString());
    // A new control under the other's owner with a copy of its plots and properties.
    LFFt(const LFFt& other);
    LFFt& operator=(const LFFt&) = delete;
    ~LFFt() override;

    // --- published properties (a new control has the values noted)
    TColor Color() const { return m_color; }                  // clBlack
    void SetColor(TColor c);
    bool AutoRedraw() const { return m_autoRedraw; }           // true
    virtual void SetAutoRedraw(bool on);
    TColor AxisColor() const { return m_axisColor; }           // 0x00FF00
    virtual void SetAxisColor(TColor c);
    TAxisStyle AxisStyle() const { return m_axisStyle; }       // CenteredBox
    virtual void SetAxisStyle(TAxisStyle s);
    TAxisFormat XAxisFormat() const { return m_xAxisFormat; }  // Linear
    TAxisFormat YAxisFormat() const { return m_yAxisFormat; }
    virtual void SetXAxisFormat(TAxisFormat f);
    virtual void SetYAxisFormat(TAxisFormat f);
    bool ShowXLabel() const { return m_showXLabel; }           // true
    bool ShowYLabel() const { return m_showYLabel; }
    virtual void SetShowXLabel(bool on);
    virtual void SetShowYLabel(bool on);
    TStringFloatFormat XLabelFormat() const { return m_xLabelFormat; }   // sffGeneral
    TStringFloatFormat YLabelFormat() const { return m_yLabelFormat; }
    virtual void SetXLabelFormat(TStringFloatFormat f);
    virtual void SetYLabelFormat(TStringFloatFormat f);
    int XLabelPrecision() const { return m_xLabelPrecision; }  // 4
    int YLabelPrecision() const { return m_yLabelPrecision; }
    virtual void SetXLabelPrecision(int n);
    virtual void SetYLabelPrecision(int n);
    int XLabelDigits() const { return m_xLabelDigits; }        // 4
    int YLabelDigits() const { return m_yLabelDigits; }
    virtual void SetXLabelDigits(int n);
    virtual void SetYLabelDigits(int n);
    bool ShowCoordinates() const { return m_showCoordinates; } // true
    virtual void SetShowCoordinates(bool on);
    bool XAutoScale() const { return m_xAutoScale; }           // true
    bool YAutoScale() const { return m_yAutoScale; }
    virtual void SetXAutoScale(bool on);
    virtual void SetYAutoScale(bool on);
    double XMax() const { return m_xMax; }                     // 1000
    double XMin() const { return m_xMin; }                     // 0
    double YMax() const { return m_yMax; }                     // 15
    double YMin() const { return m_yMin; }                     // -15
    virtual void SetXMax(double v);
    virtual void SetXMin(double v);
    virtual void SetYMax(double v);
    virtual void SetYMin(double v);
    int PointSize() const { return m_pointSize; }              // 2, kept in 1..10
    virtual void SetPointSize(int n);
    bool ShowHorzGrid() const { return m_showHorzGrid; }       // true (grids and ticks)
    bool ShowVertGrid() const { return m_showVertGrid; }
    bool ShowHorzTicks() const { return m_showHorzTicks; }
    bool ShowVertTicks() const { return m_showVertTicks; }
    virtual void SetShowHorzGrid(bool on);
    virtual void SetShowVertGrid(bool on);
    virtual void SetShowHorzTicks(bool on);
    virtual void SetShowVertTicks(bool on);
    int HorzTickLength() const { return m_horzTickLength; }    // 6, kept in 0..Width
    int VertTickLength() const { return m_vertTickLength; }    // 6, kept in 0..Height
    virtual void SetHorzTickLength(int n);
    virtual void SetVertTickLength(int n);
    int NumHorzGrid() const { return m_numHorzGrid; }          // 5
    int NumVertGrid() const { return m_numVertGrid; }          // 10
    virtual void SetNumHorzGrid(int n);
    virtual void SetNumVertGrid(int n);
    TColor GridColor() const { return m_gridColor; }           // 0x008000
    virtual void SetGridColor(TColor c);
    bool ShowXTitle() const { return m_showXTitle; }           // true
    bool ShowYTitle() const { return m_showYTitle; }
    bool ShowPlotTitle() const { return m_showPlotTitle; }
    virtual void SetShowXTitle(bool on);
    virtual void SetShowYTitle(bool on);
    virtual void SetShowPlotTitle(bool on);
    QString XTitle() const { return m_xTitle; }                // "xx"
    QString YTitle() const { return m_yTitle; }                // "ff"
    QString PlotTitle() const { return m_plotTitle; }          // "dd"
    virtual void SetXTitle(const QString& t);
    virtual void SetYTitle(const QString& t);
    virtual void SetPlotTitle(const QString& t);
    const TPlotFont& PlotTitleFont() const { return m_plotTitleFont; }   // colour lime
    const TPlotFont& AxisTitleFont() const { return m_axisTitleFont; }
    const TPlotFont& AxisLabelFont() const { return m_axisLabelFont; }
    const TPlotFont& MouseCoordFont() const { return m_mouseCoordFont; }
    virtual void SetPlotTitleFont(const TPlotFont& f);
    virtual void SetAxisTitleFont(const TPlotFont& f);
    virtual void SetAxisLabelFont(const TPlotFont& f);
    virtual void SetMouseCoordFont(const TPlotFont& f);
    double MouseX() const { return m_mouseX; }
    double MouseY() const { return m_mouseY; }
    TNotifyEvent OnChange;
    virtual void Change();   // fires OnChange; nothing in the control calls it
    // Slots of the class's layout that nothing calls; the owner handles the mouse.
    virtual void MouseMove1(TShiftState, int, int) {}
    virtual void MouseDown1(TMouseButton, TShiftState, int, int) {}
    virtual void MouseUp1(TMouseButton, TShiftState, int, int) {}
    virtual void DblClick1() {}

    // Written directly, without a repaint.
    TFFTNumber FFTNuimber = TFFTNumber::n1024;
    TSampleRate SampleRate = TSampleRate::n48000;
    bool MouseControl = true;
    TColor AxisLabelColor = 0;   // the colour of both label pages' numbers

    // --- plots
    // x = 0 .. count-1; adds or replaces plot number. True when it was replaced (the points
    // only: the plot keeps its colour, style and place).
    bool FFTDraw(const double* y, int count, int number, TColor color, TPlotStyle style);
    bool FFTDraw(const double* x, const double* y, int count, int number, TColor color, TPlotStyle style);
    // x evenly spaced from xFirst to xLast (count of at least 2).
    bool FFTDraw(const double* y, int count, double xFirst, double xLast, int number, TColor color, TPlotStyle style);
    bool RemovePlot(int number);
    bool SetPlotColor(TColor color, int number);
    bool SetPlotStyle(TPlotStyle style, int number);
    bool GetPlotStyle(TPlotStyle& style, int number) const;
    bool GetPlotColor(TColor& color, int number) const;
    bool GetPlotNumPoints(int& count, int number) const;
    bool GetPlotX(double* x, int number) const;   // count doubles
    bool GetPlotY(double* y, int number) const;
    const TPlotList& Plots() const { return *m_plots; }
    void SetXYMinMax(double xMin, double xMax, double yMin, double yMax);
    void SetFwaveType(uint8_t mode) { m_waveType = mode; }   // 0 none, 1 to the middle line, 2 to the bottom
    uint8_t FwaveType() const { return m_waveType; }

    // --- drawing
    // These ask for their pages to be drawn. With AutoRedraw on, each page is drawn once,
    // before the control is next painted or read (a copy to the screen, a grab, Canvas()),
    // however often it was asked for in between, and what is then shown is what drawing at
    // once would have left; with AutoRedraw off they draw at once.
    void Redraw();
    void DrawPlotsAndLabels();
    void DrawAllPlots();
    void DrawXAxisLabels();
    void DrawYAxisLabels();
    void DrawTitles();
    void ClearPlot();
    void AssignPlot(const LFFt& other);
    void AssignPlotData(const LFFt& other);
    void AppendPlotData(const LFFt& other);
    void AssignPlotProperties(const LFFt& other);
    void DrawUserGrid(double x, TColor color);
    void DrawUserGrid(double x, double y, TColor color);
    void DrawUserGrid(double y, double x, TColor color, int n, bool hidden);
    void drawTextA(int size, double x, double y, TColor color, const QString& text, int n);
    void DrawMouseCoord();
    bool SetPlotWidth(int width);
    void ResizePaintPage();

    // --- mapping of plot units to plot-page pixels (doubles; a pixel truncates toward zero)
    double ScreenX(double x) const;
    double ScreenY(double y) const;
    double FFTScreenX(double x) const { return ScreenX(x); }
    double FFTScreenY(double y) const { return ScreenY(y); }

    // --- markers
    // y first, then x, in plot units. Numbers outside 0-14 do nothing; a shape is stored as a
    // byte, and one outside 0-4 draws nothing.
    void DrawBlock(double y, double x, TColor fill, TColor pen, TColor text, int number, int shape);
    void BlockPaint();
    QPoint GetBlockPos(int number) const;   // plot units, truncated toward zero
    void SetFBlockType(int shape, int number);
    const TFFtBlock& Block(int number) const;   // number clamped into the table

    // --- size and place of the data area, for the owner's mouse handling
    int GetPlotWidth() const { return m_plotPage.Width(); }
    int GetPlotHeight() const { return m_plotPage.Height(); }
    int GetPlotLeft() const { return m_plotPage.Destination().left(); }   // on the control
    int GetPlotTop() const { return m_plotPage.Destination().top(); }
    // What the control shows, page by page as copied so far; what is due is drawn first.
    const QImage& Canvas() const;
    // How many times the plot page has been drawn since the control was made.
    int PlotPageDraws() const { return m_plotPageDraws; }
    // On, every drawing is done when it is asked for, as with AutoRedraw off: what the
    // control shows then is the measure of what its deferred drawing must show.
    void SetDrawAtOnce(bool on);

    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    virtual void Paint();

private:
    void SetProperties();
    void Initialize();
    void CleanUp();
    void FindXMaxMin();
    void FindYMaxMin();
    void CompareMaxMin();
    void CalculateLogMaxMin();
    void AutoScale();
    void RedrawA();
    void RedrawP();
    // Where the pages land: left, top, right and bottom of each, as the layout resizes them.
    struct PageEdges {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const PageEdges& o) const
        {
            return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
        }
        bool operator!=(const PageEdges& o) const { return !(*this == o); }
        QRect Destination() const;   // empty when the page has no area
    };
    // The switches the layout may turn off, and the places of the pages it works out.
    struct LayoutSwitches {
        bool plotTitle = true, xLabel = true, xTitle = true, yLabel = true, yTitle = true;
        bool operator==(const LayoutSwitches& o) const
        {
            return plotTitle == o.plotTitle && xLabel == o.xLabel && xTitle == o.xTitle && yLabel == o.yLabel &&
                   yTitle == o.yTitle;
        }
    };
    struct PageLayout {
        LayoutSwitches show;
        PageEdges plot, xLabel, xTitle, yLabel, yTitle, corner, title, right, readout;
        bool SamePages(const PageLayout& o) const;   // the readout box aside: only drawings at once use it
    };
    LayoutSwitches Switches() const;
    PageLayout ComputeLayout() const;
    bool Place(PageLayout& l, int& top, int& bottom, int& left) const;
    void ApplyLayout(const PageLayout& l);
    void DrawGrid(QPainter& p);
    void DrawTicks(QPainter& p);
    void DrawAxis(QPainter& p);
    void DrawOnePlot(QPainter& p, const TPlotListMember& plot);
    void UpdatePaintPage(TPaintPage& page);
    // What is drawn when it is looked at (LFFtDue.cpp): a page, or a drawing over the plot page.
    enum class Step : uint8_t { Plot, XLabels, YLabels, Titles, Block, Axis, Markers };
    void Request(Step page);
    void AskCopy(const TPaintPage& page);
    // What a change alters that a due drawing may read, and what the setter draws after it.
    enum Alters : unsigned { kLimits = 1, kLayout = 2, kPlotLook = 4, kXLabelLook = 8, kYLabelLook = 16, kTitleLook = 32 };
    enum class Redraws : uint8_t { None, Titles, PlotPage, PlotsAndLabels, All };
    // True when the drawing the setter asks for after the change covers every due drawing
    // that reads what it alters, so those may wait and be dropped.
    bool CoveredBy(unsigned alters, Redraws redraw, const PageLayout& next) const;
    // Where a step copies pages to on the control, with those places and switches.
    static QRegion Copies(Step step, const PageLayout& l, const LayoutSwitches& show);
    unsigned LayoutAlters(const PageLayout& next, const LayoutSwitches& before) const;
    // Stores a value that due drawings may read: what is due and cannot wait is drawn first,
    // with the value it was asked with. relayout: the pages are laid out again for it.
    template <typename T>
    void Change(T& field, const T& value, unsigned alters, Redraws redraw, bool relayout);
    // A value the layout reads: stored as above, the pages laid out, and all drawn again.
    template <typename T>
    void Relaid(T& field, const T& value, unsigned alters);
    // A value only the plot page is drawn from: stored as above, and the plot page drawn again.
    template <typename T>
    void Replotted(T& field, const T& value);
    // Lays the pages out again before the setter draws redraw.
    void Relayout(Redraws redraw);
    // The axes' limits, their logs and formats: what every drawing maps through.
    struct LimitValues {
        double v[8];
        TAxisFormat xFormat, yFormat;
        bool operator==(const LimitValues& o) const;
    };
    LimitValues Limits() const;
    void SetLimits(const LimitValues& l);
    template <typename F>
    void ChangeLimits(F&& store, Redraws redraw);
    void DrawDue();
    void PaintPlots();
    void PaintXAxisLabels();
    void PaintYAxisLabels();
    void PaintTitles();
    void PaintPlacedBlock(int number, int shape);
    std::vector<double> HorzGridValues() const;
    std::vector<double> VertGridValues() const;
    std::vector<double> FrequencyGrid() const;   // the vertical lines of a linear X axis
    double FrequencyRange() const;               // 24000, 48000 or 72000
    double FrequencyPoints() const;              // 256 .. 1024
    LFFtMarkers::Frame MarkerFrame() const;
    QString XText(double v) const;
    QString YText(double v) const;

    bool m_autoRedraw = true;
    TColor m_color = clBlack;
    TColor m_axisColor = 0x00FF00;
    TAxisStyle m_axisStyle = TAxisStyle::CenteredBox;
    TAxisFormat m_xAxisFormat = TAxisFormat::Linear, m_yAxisFormat = TAxisFormat::Linear;
    bool m_showXLabel = true, m_showYLabel = true;
    TStringFloatFormat m_xLabelFormat = TStringFloatFormat::sffGeneral, m_yLabelFormat = TStringFloatFormat::sffGeneral;
    int m_xLabelPrecision = 4, m_yLabelPrecision = 4, m_xLabelDigits = 4, m_yLabelDigits = 4;
    bool m_showCoordinates = true;
    bool m_xAutoScale = true, m_yAutoScale = true;
    double m_xMax = 1000, m_xMin = 0, m_yMax = 15, m_yMin = -15;
    double m_logXMax = 0, m_logXMin = 0, m_logYMax = 0, m_logYMin = 0;
    int m_pointSize = 2;
    bool m_showHorzGrid = true, m_showVertGrid = true, m_showHorzTicks = true, m_showVertTicks = true;
    int m_horzTickLength = 6, m_vertTickLength = 6;
    int m_numHorzGrid = 5, m_numVertGrid = 10;
    TColor m_gridColor = 0x008000;
    bool m_showXTitle = true, m_showYTitle = true, m_showPlotTitle = true;
    QString m_xTitle, m_yTitle, m_plotTitle;
    TPlotFont m_plotTitleFont, m_axisTitleFont, m_axisLabelFont, m_mouseCoordFont;
    double m_mouseX = 0, m_mouseY = 0;
    uint8_t m_waveType = 0;
    QSize m_lastPaintSize{0, 0};
    PageLayout m_layout;   // as last laid out
    TColor m_plotBrush = clBlack;   // the brush the plot page's canvas holds

    TPlotList* m_plots = nullptr;
    TPaintPage m_plotPage, m_xLabelPage, m_xTitlePage, m_yLabelPage, m_yTitlePage, m_cornerPage, m_titlePage,
        m_rightPage, m_readoutPage;
    LFFtMarkers m_markers;
    QImage m_canvas;
    bool m_painting = false;
    bool m_copyPending = false;   // an update asked for by a page copy, not yet painted

    // The values a drawing reads that can change without asking for one: a due step is
    // drawn with those of the moment it was asked for.
    // A hidden control is resized without a resize event: the tab markers' dotted line
    // reaches the height of the moment too.
    struct DrawInputs {
        TColor color, axisColor, axisLabelColor;
        uint8_t waveType;
        TFFTNumber fftNumber;
        TSampleRate sampleRate;
        int clientHeight;
    };
    DrawInputs Inputs() const;
    void Apply(const DrawInputs& in);
    // One drawing asked for and not yet done, with the marker table and values of its moment.
    // Markers is what is left of a page asked for again later: the markers it painted on the
    // plot page on its way (every page update paints them there).
    struct DueStep {
        Step step;
        int number;   // Block: the marker and its shape
        int shape;
        LFFtMarkers markers;
        DrawInputs inputs;
    };
    // Drawing over the plot page waits while anything is due, so that it keeps its place
    // among the pages: true when it was put in the queue.
    bool DeferOverPlot(Step step, int number, int shape);
    void Run(const DueStep& s);
    // The steps that always end by painting the markers on the plot page.
    static bool PaintsMarkers(Step step);
    // A long run of drawings nobody looks at is drawn once it reaches this length.
    static constexpr size_t kMostDueSteps = 64;
    std::vector<DueStep> m_due;   // in the order they were (last) asked for
    bool m_wholePaintDue = false;   // Color changed: the next paint is a whole Paint
    bool m_drawAtOnce = false;
    int m_stepHeight = -1;   // while a due step is drawn, the client height of its request
    int m_plotPageDraws = 0;
    struct XLabel {
        QString text;
        int width;
    };
    QString m_xLabelKey;            // the font and X settings the labels below were made with
    std::vector<XLabel> m_xLabels;
    // The plot page as last drawn, and what it was drawn from.
    std::string PlotPageKey() const;
    std::string m_plotPageKey;
    QImage m_plotPageDrawn;
    TColor m_plotPageBrush = clBlack;
    // The X and Y label pages as last written, and what they were written from.
    struct PageMemo {
        std::string key;
        QImage picture;
    };
    bool FromMemo(TPaintPage& page, PageMemo& memo, std::string& key);
    void KeepMemo(TPaintPage& page, PageMemo& memo, std::string&& key);
    PageMemo m_xLabelMemo, m_yLabelMemo;
    mutable std::vector<double> m_frequencyGrid;
    mutable int m_frequencyGridKey = -1;
};
