// The equaliser curve model and the transfer pictures against the reference values of
// their design, and against numbers no console should send.
#include "console/MixerModel.h"
#include "controls/LFFt.h"
#include "ui/curves/Channel.h"
#include "ui/curves/CurveRendering.h"
#include "ui/curves/TransferCurves.h"
#include <QImage>
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>
#include <complex>
#include <functional>
#include <memory>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The parameters are written directly and the coefficients designed on their own, without a
// response being read. The result flag of DesignCoefficients is dropped, so this suits only types
// that have a design.
BiquadCoefficients Design(int type, double gain, double freq, double q, double c1 = 0, double c2 = 0)
{
    FEQ s(nullptr, 255);
    s.Params().type = type;
    s.Params().gain = gain;
    s.Params().freq = freq;
    s.Params().q = q;
    s.Params().coef1 = c1;
    s.Params().coef2 = c2;
    BiquadCoefficients c;
    s.DesignCoefficients(c);
    return c;
}

// The response of one section at a frequency, read off the grid between its two
// neighbouring points (linear in log frequency, as the plot draws it).
double ResponseAt(const double* response, double freq)
{
    // For 1000 Hz, GridX gives 701.34, so i is 701 and t is 0.34: 66 percent of point 701 plus 34
    // percent of point 702. The clamp to kResponsePoints - 2 keeps i + 1 inside the array at the
    // top of the grid.
    const double x = GridX(freq);
    const int i = std::clamp(int(std::floor(x)), 0, kResponsePoints - 2);
    const double t = x - i;
    return response[i] * (1 - t) + response[i + 1] * t;
}

// Unlike Design, this goes through SetParams and reads the finished response in dB, so it tests
// design and evaluation together.
double SectionAt(int type, double gain, double freq, double q, double at, double c1 = 0, double c2 = 0)
{
    FEQ s(nullptr, 255);
    s.SetParams(type, gain, freq, q, c1, c2);
    return ResponseAt(s.Response(), at);
}

// The response a filter draws into a channel's slot, through the curve rendering.
class FilterResponse {
public:
    // The plots are declared before m_r, so they exist when it takes their pointers and are
    // destroyed after it. Moving m_r above them would break both.
    FilterResponse() : m_plot(new LFFt), m_overview(new LFFt), m_scratch(new LFFt), m_r(m_plot.get(), m_overview.get())
    {
        m_r.CreateScratchCurve(m_scratch.get());
    }
    // One index is written to both filters of channel 0 and the side picks which is drawn: slot 0
    // for the high-pass, slot 5 for the low-pass. It changes g_mixer, so a test resets that first.
    // Read the returned response before the next call, which may redraw the same slot.
    const double* Of(bool highPass, int frequencyIndex)
    {
        g_mixer.ch[0].highPass = uint8_t(frequencyIndex);
        g_mixer.ch[0].lowPass = uint8_t(frequencyIndex);
        const int slot = highPass ? 0 : 5;
        m_r.ShowFilterCurve(highPass ? 1 : 0, 0, slot, kEqPage);
        return m_r.ChannelCurve(0)->Band(slot)->Response();
    }

private:
    std::unique_ptr<LFFt> m_plot, m_overview, m_scratch;
    LCurveRendering m_r;
};

// The match is exact, so a pixel blended with its background would not count as part of the line.
bool IsLine(const QImage& image, int x, int y) { return image.pixelColor(x, y) == ToQColor(0x0000FF); }
bool IsGrid(const QImage& image, int x, int y) { return image.pixelColor(x, y) == ToQColor(0x005353); }

// The measurement is a function, so it runs only when the loop reaches its row. The filter rows
// need this: they share one FilterResponse, and each must redraw its slot just before it is read.
struct Reference {
    const char* what;
    std::function<double()> measured;
    double expected;
    double tolerance;
};

// The expected levels can be checked by hand: -3.01 dB is half the power, -6.02 dB half the
// amplitude and 6.02 dB twice the amplitude. The channel filters fall by about 24 dB an octave,
// from -24.7 dB at 2000 Hz to -49.0 dB at 4000 Hz.
TEST(CurveModelReference, ValuesOfTheDesign)
{
    // The mixer and system records are globals shared by the tests, so each test that reads them
    // starts from fresh ones and does not depend on the order of running.
    g_mixer = MixerModel{};
    g_system = SystemSettings{};
    g_system.firmwareVersion = 0x30;
    FilterResponse filters;
    const double k1000 = 1000.0;
    // Six significant digits are given for the coefficients, two decimals for the dB
    // values, one for the filter slopes; the pixel points are exact.
    const Reference cases[] = {
        {"K at 1000 Hz", [] { return std::tan(M_PI * 1000 / 48000); }, 0.0655435, 5e-8},
        {"low-pass b0", [&] { return Design(4, 0, k1000, 0).b0; }, 0.00391613, 5e-9},
        {"low-pass b1", [&] { return Design(4, 0, k1000, 0).b1; }, 0.00783225, 5e-9},
        {"low-pass b2", [&] { return Design(4, 0, k1000, 0).b2; }, 0.00391613, 5e-9},
        {"low-pass a1", [&] { return Design(4, 0, k1000, 0).a1; }, -1.81534, 5e-6},
        {"low-pass a2", [&] { return Design(4, 0, k1000, 0).a2; }, 0.831006, 5e-7},
        {"peak +6 b0", [&] { return Design(1, 6, k1000, 1).b0; }, 1.06097, 5e-6},
        {"peak +6 b1", [&] { return Design(1, 6, k1000, 1).b1; }, -1.86141, 5e-6},
        {"peak +6 a1", [&] { return Design(1, 6, k1000, 1).a1; }, -1.86141, 5e-6},
        {"peak +6 b2", [&] { return Design(1, 6, k1000, 1).b2; }, 0.816496, 5e-7},
        {"peak +6 a2", [&] { return Design(1, 6, k1000, 1).a2; }, 0.877470, 5e-7},
        {"peak +12 at point 701", [] { FEQ s(nullptr, 255); s.SetParams(1, 12, 1000, 1, 0, 0); return s.Response()[701]; }, 12.00, 0.005},
        {"peak +12 at point 0", [] { FEQ s(nullptr, 255); s.SetParams(1, 12, 1000, 1, 0, 0); return s.Response()[0]; }, 0, 0.001},
        {"peak +12 at point 1023", [] { FEQ s(nullptr, 255); s.SetParams(1, 12, 1000, 1, 0, 0); return s.Response()[1023]; }, 0, 0.001},
        {"type 4 corner", [] { return SectionAt(4, 0, 1000, 0, 1000); }, -3.01, 0.005},
        {"type 5 corner", [] { return SectionAt(5, 0, 1000, 0, 1000); }, -3.01, 0.005},
        {"type 11 corner, c1 1", [] { return SectionAt(11, 0, 1000, 0, 1000, 1); }, -3.01, 0.005},
        {"type 14 corner, c1 1", [] { return SectionAt(14, 0, 1000, 0, 1000, 1); }, -3.01, 0.005},
        {"type 12 corner, c1 1.4142", [] { return SectionAt(12, 0, 1000, 0, 1000, 1.4142); }, -3.01, 0.005},
        {"type 15 corner, c1 1.4142", [] { return SectionAt(15, 0, 1000, 0, 1000, 1.4142); }, -3.01, 0.005},
        {"band-pass centre, Q 0.5", [] { return SectionAt(6, 0, GridFrequency(700), 0.5, GridFrequency(700)); }, 6.02, 0.005},
        {"band-pass centre, Q 4", [] { return SectionAt(6, 0, GridFrequency(700), 4, GridFrequency(700)); }, 6.02, 0.005},
        {"low-pass 1000 Hz at 1000 Hz", [&] { return ResponseAt(filters.Of(false, 38), 1000); }, -6.02, 0.005},
        {"low-pass 1000 Hz at 2000 Hz", [&] { return ResponseAt(filters.Of(false, 38), 2000); }, -24.7, 0.05},
        {"low-pass 1000 Hz at 4000 Hz", [&] { return ResponseAt(filters.Of(false, 38), 4000); }, -49.0, 0.05},
        {"high-pass 1000 Hz at 1000 Hz", [&] { return ResponseAt(filters.Of(true, 38), 1000); }, -6.02, 0.005},
        {"high-pass 1000 Hz at 500 Hz", [&] { return ResponseAt(filters.Of(true, 38), 500); }, -24.6, 0.05},
        {"marker x 1000 Hz", [] { return GridX(1000); }, 701.34, 0.005},
        {"marker x 21 Hz", [] { return GridX(21); }, 309.11, 0.005},
        {"marker x 19200 Hz", [] { return GridX(19200); }, 1001.34, 0.005},
        {"marker x 0 Hz", [] { return GridX(0); }, 0, 0},
        {"marker x -5 Hz", [] { return GridX(-5); }, 0, 0},
        {"last grid frequency", [] { return GridFrequency(1023); }, 23764.8, 0.05},
    };
    // Most tolerances are half a unit of the last digit given, such as 5e-8 for 0.0655435. The
    // band-pass rows put their centre on grid point 700, so that interpolation between two points
    // cannot shave off the peak.
    for (const Reference& c : cases)
        EXPECT_NEAR(c.measured(), c.expected, c.tolerance) << c.what;

    // A cut is the mirror of the boost.
    FEQ boost(nullptr, 255), cut(nullptr, 255);
    // Frequency and Q are the same and only the sign of the gain differs, so the two responses in
    // dB must cancel at each point. The assertion stops at the first bad point instead of
    // reporting them all.
    boost.SetParams(1, 12, 1000, 1, 0, 0);
    cut.SetParams(1, -12, 1000, 1, 0, 0);
    for (int i = 0; i < kResponsePoints; ++i)
        ASSERT_NEAR(cut.Response()[i], -boost.Response()[i], 1e-9) << i;
}

// Every section is the bilinear image, at 48 kHz, of an analog prototype in s normalised to
// the section's frequency: |H(e^jw)| at grid point i is |H(jW)| with W = tan(pi f(i) / 48000)
// / tan(pi freq / 48000). The prototypes are written out here on their own, so a wrong
// coefficient anywhere in a design shows as a wrong point.
TEST(CurveModelReference, EverySectionFollowsItsAnalogPrototype)
{
    using Cx = std::complex<double>;
    const auto gridFrequency = [](int i) { return std::pow(10.0, i * std::log10(24000.0) / 1024); };
    const auto nearestPoint = [](double f) {
        return std::clamp(int(std::lround(1024 * std::log10(f) / std::log10(24000.0))), 0, 1023);
    };
    const auto amplitude = [](double db) { return std::pow(10.0, std::fabs(db) / 20); };
    const double r2 = std::sqrt(2.0);

    struct Section {
        const char* what;
        int type;
        double gain, freq, q, c1, c2;
        std::function<Cx(Cx)> h;
    };
    const double V9 = amplitude(9), V12 = amplitude(12), V15 = amplitude(15);
    const Section sections[] = {
        {"peaking boost", 1, 9, 1000, 2, 0, 0,
         [&](Cx s) { return (s * s + V9 / 2 * s + 1.0) / (s * s + s / 2.0 + 1.0); }},
        {"peaking cut", 1, -9, 1000, 2, 0, 0,
         [&](Cx s) { return (s * s + s / 2.0 + 1.0) / (s * s + V9 / 2 * s + 1.0); }},
        {"low shelf boost", 2, 12, 200, 0, 0, 0,
         [&](Cx s) { return (s * s + std::sqrt(2 * V12) * s + V12) / (s * s + r2 * s + 1.0); }},
        {"low shelf cut", 2, -12, 200, 0, 0, 0,
         [&](Cx s) { return (s * s + r2 * s + 1.0) / (s * s + std::sqrt(2 * V12) * s + V12); }},
        {"high shelf boost", 3, 15, 8000, 0, 0, 0,
         [&](Cx s) { return (V15 * s * s + std::sqrt(2 * V15) * s + 1.0) / (s * s + r2 * s + 1.0); }},
        {"high shelf cut", 3, -15, 8000, 0, 0, 0,
         [&](Cx s) { return (s * s + r2 * s + 1.0) / (V15 * s * s + std::sqrt(2 * V15) * s + 1.0); }},
        {"second-order low-pass", 4, 0, 2000, 0, 0, 0, [&](Cx s) { return 1.0 / (s * s + r2 * s + 1.0); }},
        {"second-order high-pass", 5, 0, 300, 0, 0, 0, [&](Cx s) { return s * s / (s * s + r2 * s + 1.0); }},
        {"band-pass", 6, 0, 1500, 3, 0, 0, [](Cx s) { return 2.0 * s / (3.0 * s * s + s + 3.0); }},
        {"first-order low-pass", 8, 0, 1000, 0, 0, 0, [](Cx s) { return 1.0 / (s + 1.0); }},
        {"first-order high-pass", 9, 0, 5000, 0, 0, 0, [](Cx s) { return s / (s + 1.0); }},
        {"flat", 10, 6, 1000, 1, 0, 0, [](Cx) { return Cx(1.0); }},
        {"first-order low-pass prototype", 11, 0, 1000, 0, 0.5, 0, [](Cx s) { return 1.0 / (0.5 * s + 1.0); }},
        {"second-order low-pass prototype", 12, 0, 3000, 0, 0.7654, 0,
         [](Cx s) { return 1.0 / (s * s + 0.7654 * s + 1.0); }},
        {"second-order low-pass prototype with c2", 13, 0, 600, 0, 1.8478, 1.5,
         [](Cx s) { return 1.0 / (1.5 * s * s + 1.8478 * s + 1.0); }},
        {"first-order high-pass prototype", 14, 0, 1000, 0, 2, 0, [](Cx s) { return s / (s + 2.0); }},
        {"second-order high-pass prototype", 15, 0, 150, 0, 1.8478, 0,
         [](Cx s) { return s * s / (s * s + 1.8478 * s + 1.0); }},
        {"second-order high-pass prototype with c2", 16, 0, 4000, 0, 0.7654, 1.3,
         [](Cx s) { return s * s / (s * s + 0.7654 * s + 1.3); }},
    };
    for (const Section& c : sections) {
        FEQ section(nullptr, 255);
        section.SetParams(c.type, c.gain, c.freq, c.q, c.c1, c.c2);
        const double K = std::tan(M_PI * c.freq / 48000);
        // Both ends of the grid, the centre or corner, and an octave either side of it.
        for (int i : {0, nearestPoint(c.freq / 2), nearestPoint(c.freq), nearestPoint(c.freq * 2), 1023}) {
            const double w = std::tan(M_PI * gridFrequency(i) / 48000) / K;
            const double expected = 20 * std::log10(std::abs(c.h(Cx(0, w))));
            EXPECT_NEAR(section.Response()[i], expected, 1e-6 * std::max(1.0, std::fabs(expected)))
                << c.what << " (type " << c.type << ", " << c.gain << " dB) at point " << i;
        }
    }
}

TEST(CurveModelReference, TransferPicturePoints)
{
    g_mixer = MixerModel{};
    g_system = SystemSettings{};
    // Channel 3 is the one passed to the drawing calls below, so changes made through this
    // reference show in the next picture.
    ChannelRecord& r = g_mixer.ch[3];
    struct Point {
        int x, y;
    };
    // Gate 192 by 192: threshold 5 gives (40, 192) (40, 152) (192, 0); 12 gives (80, 192)
    // (96, 176) (96, 96) (192, 0). Points on each segment, away from the grid lines.
    r.gateThreshold = 5;
    // After the vertical piece the line climbs at 45 degrees: from (40, 152), 76 pixels across and
    // 76 up give (116, 76). The lowest point tested is y 191, since row 192 lies outside an image
    // 192 high.
    QImage gate = DrawGateCurve(192, 192, 3);
    for (Point p : {Point{40, 191}, {40, 160}, {40, 152}, {116, 76}, {190, 2}})
        EXPECT_TRUE(IsLine(gate, p.x, p.y)) << "gate 5 at " << p.x << "," << p.y;
    EXPECT_TRUE(IsGrid(gate, 168, 10)) << "vertical grid line 7";
    EXPECT_FALSE(IsLine(gate, 41, 175));
    r.gateThreshold = 12;
    gate = DrawGateCurve(192, 192, 3);
    for (Point p : {Point{81, 191}, {88, 184}, {96, 176}, {96, 130}, {96, 96}, {144, 48}})
        EXPECT_TRUE(IsLine(gate, p.x, p.y)) << "gate 12 at " << p.x << "," << p.y;

    // Compressor 200 by 200 on the fine scales, threshold 20, ratio 2.0: (0, 200) (80, 120)
    // (200, 60); the "Limit" step keeps the line flat at 120.
    g_system.firmwareVersion = 48;
    // The knee lies 80 across and 80 up from the bottom, at (80, 120). With ratio 2.0 the line
    // then rises one pixel for every two across, so 60 further right it is 30 higher, at (140,
    // 90).
    r.compThreshold = 20;
    r.compRatio = 5;
    r.compGain = 0;
    QImage comp = DrawCompressorCurve(200, 200, 3);
    for (Point p : {Point{1, 199}, {40, 160}, {80, 120}, {140, 90}, {199, 60}})
        EXPECT_TRUE(IsLine(comp, p.x, p.y)) << "ratio 2 at " << p.x << "," << p.y;
    r.compRatio = 24;
    comp = DrawCompressorCurve(200, 200, 3);
    for (Point p : {Point{80, 120}, {140, 120}, {199, 120}})
        EXPECT_TRUE(IsLine(comp, p.x, p.y)) << "limit at " << p.x << "," << p.y;
    // A ratio byte past the table is "Limit", not a read past it.
    for (uint8_t past : {25, 200, 255}) {
        // Ratio 24 is the last step, so 25 is the first byte past it. Whole pictures are compared,
        // which also covers pixels away from the points sampled above.
        r.compRatio = past;
        EXPECT_EQ(DrawCompressorCurve(200, 200, 3), comp) << int(past);
    }

    // Compressor 100 by 100: grid lines at 0 to 84 every 12 pixels.
    r.compThreshold = 0;
    r.compRatio = 0;
    comp = DrawCompressorCurve(100, 100, 3);
    EXPECT_TRUE(IsGrid(comp, 84, 30));
    EXPECT_TRUE(IsGrid(comp, 30, 84));
    // The next multiple of 12 would be 96, and it must carry no line.
    EXPECT_FALSE(IsGrid(comp, 96, 30));
}

TEST(CurveModel, SectionsWithoutADesignDrawFlatWhateverWasDesignedBefore)
{
    // A section of another channel designed first: its coefficients must not leak.
    FEQ before(nullptr, 255);
    before.SetParams(1, 12, 1000, 1, 0, 0);
    // The values lie below, between and above the types that have a design. Each section first
    // holds a real peak, so a response that was merely left alone would show 12 dB instead of 0.
    for (int type : {0, 7, 17, 200, -1}) {
        FEQ s(nullptr, 255);
        s.SetParams(1, 12, 1000, 1, 0, 0);   // then the section's own type changes
        s.SetParams(type, 12, 1000, 1, 0, 0);
        BiquadCoefficients c;
        EXPECT_FALSE(s.DesignCoefficients(c)) << type;
        for (int i = 0; i < kResponsePoints; ++i)
            ASSERT_EQ(s.Response()[i], 0.0) << "type " << type << " point " << i;
    }
    // The result of a design does not depend on what was designed before it.
    FEQ a(nullptr, 255), b(nullptr, 255);
    a.SetParams(4, 0, 2000, 0, 0, 0);
    before.SetParams(3, -12, 300, 0, 0, 0);
    b.SetParams(4, 0, 2000, 0, 0, 0);
    for (int i = 0; i < kResponsePoints; ++i)
        ASSERT_EQ(a.Response()[i], b.Response()[i]) << i;
}

// Responses already worked out are reused: a section given the values of an earlier one
// gets, bit for bit, what a first design of those values gives (worked out on a thread of
// its own, where nothing was designed before), and a change in any one value is seen.
TEST(CurveModel, AReusedResponseIsTheDesignOfItsOwnValues)
{
    struct Values {
        int type;
        double gain, freq, q, c1, c2;
    };
    const Values table[] = {
        {1, 6, 1000, 1, 0, 0},   {1, 6, 1000, 1, 0, 0},    {1, -6, 1000, 1, 0, 0},  {1, 6, 1001, 1, 0, 0},
        {1, 6, 1000, 2, 0, 0},   {2, 6, 1000, 1, 0, 0},    {1, 0.0, 20, 0.01, 0, 0}, {1, -0.0, 20, 0.01, 0, 0},
        {15, 0, 80, 0.1, 1.8, 0}, {15, 0, 80, 0.1, 0.7, 0}, {16, 0, 80, 0.1, 1, 1},  {16, 0, 80, 0.1, 1, 2},
        {1, 6, 1000, 1, 0, 0},   {15, 0, 80, 0.1, 1.8, 0},  {0, 6, 1000, 1, 0, 0},
    };
    std::vector<std::vector<double>> cold;
    for (const Values& v : table) {
        std::thread t([&] {
            FEQ s(nullptr, 255);
            s.SetParams(v.type, v.gain, v.freq, v.q, v.c1, v.c2);
            cold.emplace_back(s.Response(), s.Response() + kResponsePoints);
        });
        t.join();
    }
    FEQ shown(nullptr, 255), other(nullptr, 255);
    for (size_t k = 0; k < std::size(table); ++k) {
        const Values& v = table[k];
        SCOPED_TRACE(testing::Message() << "row " << k);
        for (FEQ* s : {&shown, &other}) {
            s->SetParams(v.type, v.gain, v.freq, v.q, v.c1, v.c2);
            for (int i = 0; i < kResponsePoints; ++i) {
                ASSERT_EQ(std::memcmp(&s->Response()[i], &cold[k][size_t(i)], sizeof(double)), 0) << "point " << i;
            }
        }
    }
    // Values that differ in one place never share a response.
    EXPECT_NE(cold[0], cold[2]);
    EXPECT_NE(cold[0], cold[3]);
    EXPECT_NE(cold[8], cold[9]);
    EXPECT_NE(cold[10], cold[11]);
}

// Each row aims at a place where the arithmetic can break down: a zero or negative frequency in a
// logarithm, 24000 Hz where the tangent used for K has its pole at a 48000 Hz rate, a zero Q, and
// gains of 1e308 that overflow as linear factors.
TEST(CurveModel, HostileValuesNeverPutANonNumberIntoAResponseOrAMarker)
{
    struct Case {
        int type;
        double gain, freq, q, c1, c2;
    };
    const Case cases[] = {
        {1, 6, 0, 1, 0, 0},        {1, 6, -100, 1, 0, 0},     {1, 6, kNaN, 1, 0, 0},    {1, 6, kInf, 1, 0, 0},
        {1, 6, 24000, 1, 0, 0},    {1, 6, 1000, 0, 0, 0},     {1, -6, 1000, 0, 0, 0},   {1, 6, 1000, kNaN, 0, 0},
        {1, 1e308, 1000, 1, 0, 0}, {1, -1e308, 1000, 1, 0, 0}, {2, kNaN, 1000, 1, 0, 0}, {3, -1e308, 1000, 1, 0, 0},
        {6, 0, 1000, 0, 0, 0},     {11, 0, 1000, 0.1, 0, 0},  {13, 0, 1000, 0.1, 0, 0}, {13, 0, 1000, 0.1, 1, 0},
        {14, 0, 0, 0, 1, 0},       {16, 0, 1000, 0, 0, 0},    {12, 0, 1000, 0, kInf, 0}, {9, 0, -1, 0, 0, 0},
    };
    LFFt plot;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " gain " << c.gain << " freq " << c.freq << " q "
                                        << c.q << " c1 " << c.c1 << " c2 " << c.c2);
        FEQ s(&plot, 255);
        s.SetParams(c.type, c.gain, c.freq, c.q, c.c1, c.c2);
        for (int i = 0; i < kResponsePoints; ++i)
            ASSERT_TRUE(std::isfinite(s.Response()[i])) << i;
        // The section was built with a plot so that its marker has somewhere to go. The marker is
        // checked apart from the response because its position comes from the frequency and gain
        // themselves, which may be unusable even where the curve is flat.
        s.DrawMarker(0xFFFFFF, 0, 0, 3, 0);
        EXPECT_TRUE(std::isfinite(plot.Block(3).x));
        EXPECT_TRUE(std::isfinite(plot.Block(3).y));
    }
    // Type 11 and 13 with the zero coefficients a band section carries: flat, not NaN.
    FEQ s(nullptr, 255);
    s.SetParams(13, 6, 1000, 1, 0, 0);
    EXPECT_EQ(s.Response()[500], 0.0);
}

TEST(CurveModel, ChannelSumsItsSectionsIntoOneCurve)
{
    LFFt plot;
    Channel c(&plot, 6, 0x808080);
    c.DrawSum();
    int n = 0;
    ASSERT_TRUE(plot.GetPlotNumPoints(n, 0));
    // The buffer starts at 1, so points that GetPlotY did not fill would fail the zero check
    // below.
    std::vector<double> y(kResponsePoints, 1);
    plot.GetPlotY(y.data(), 0);
    for (double v : y)
        ASSERT_EQ(v, 0.0);   // never set: a flat line at 0 dB

    c.Band(1)->SetParams(1, 6, 1000, 1, 0, 0);
    c.Band(4)->SetParams(1, -3, 1000, 1, 0, 0);
    c.DrawSum();
    // The second call is deliberate: drawing again must replace the curve already on the plot and
    // not add another beside it.
    c.DrawSum();
    EXPECT_EQ(plot.Plots().Head()->next, nullptr) << "one curve after two sums";
    plot.GetPlotY(y.data(), 0);
    // Sections in series multiply their gains, which means adding in dB. Here +6 and -3 at the
    // same frequency leave about +3 at point 701.
    EXPECT_NEAR(y[701], c.Band(1)->Response()[701] + c.Band(4)->Response()[701], 1e-12);
    TColor colour = 0;
    ASSERT_TRUE(plot.GetPlotColor(colour, 0));
    EXPECT_EQ(colour, TColor(0x808080));

    // The second constructor has no sections until a plot is attached.
    Channel later(6, 0x808080);
    EXPECT_EQ(later.Band(0), nullptr);
    later.AttachPlot(&plot);
    ASSERT_NE(later.Band(5), nullptr);
    EXPECT_EQ(later.Band(5)->Params().plot, &plot);
    // Six sections are numbered 0 to 5, so 6 is the first index past the end and must give null.
    EXPECT_EQ(later.Band(6), nullptr);
}

}   // namespace
