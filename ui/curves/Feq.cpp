/*
 * Works out the decibel response of one equaliser or filter section over a logarithmic frequency
 * grid and places that section's marker on its plot. SetParams stores the settings and runs
 * ComputeResponse, which turns them into biquad coefficients, evaluates these at each grid point
 * and leaves the result in m_response. The grid's trigonometry and the most recent responses are
 * shared by the sections of a thread, so repeating known settings costs a copy rather than a full
 * pass. DrawMarker reads the stored settings, so SetParams has to come first.
 */
#include "ui/curves/Feq.h"
#include "controls/LFFt.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr double kPi = 3.141592653589793;
// The farthest a point of the response goes either way: a zero of the section (a
// magnitude of exactly 0) is drawn this far down rather than at minus infinity.
constexpr double kResponseLimit = 300.0;

// The grid's frequencies and the unit-circle terms of each point, worked out once:
// they depend on nothing but the point.
struct GridPoint {
    double freq;
    // The angles are negative because the biquad is written in delays: one delay multiplies by
    // e^(-jw), two by e^(-2jw).
    double c1, s1, c2, s2;   // cos and sin of -w and -2w
};

const std::array<GridPoint, kResponsePoints>& Grid()
{
    static const std::array<GridPoint, kResponsePoints> grid = [] {
        std::array<GridPoint, kResponsePoints> g{};
        for (int i = 0; i < kResponsePoints; ++i) {
            const double f = GridFrequency(i);
            // w reaches pi at kGridTop, the end of the digital frequency axis. The last point lies
            // just below it.
            const double w = kPi * f / kGridTop;
            g[size_t(i)] = {f, std::cos(-w), std::sin(-w), std::cos(-2 * w), std::sin(-2 * w)};
        }
        return g;
    }();
    return grid;
}

bool AllFinite(const BiquadCoefficients& c)
{
    // One test catches bad designs of different kinds: a zero Q, c1 or c2 used as a divisor makes
    // D infinite, and infinity over infinity gives a NaN coefficient.
    return std::isfinite(c.b0) && std::isfinite(c.b1) && std::isfinite(c.b2) && std::isfinite(c.a0) &&
           std::isfinite(c.a1) && std::isfinite(c.a2);
}

// The last responses worked out, by the exact values they were worked out from: a gate
// or EQ frame shows the same filters and bands again and again, often on two plots at once.
// Only a response that set every point is kept, since a point the design leaves alone
// keeps what the section held before.
class ResponseCache {
public:
    struct Key {
        uint64_t bits[6];
        int type;
    };

    // The offset is passed in separately because the caller has already replaced a non-finite one
    // by 0. Anything new that changes the response must join the key, or a stale curve would be
    // returned; plot and tag are left out because they do not affect it.
    static Key KeyOf(const FEQParams& p, double offset)
    {
        Key k{};
        const double values[6] = {p.gain, p.q, p.freq, offset, p.coef1, p.coef2};
        std::memcpy(k.bits, values, sizeof values);
        k.type = p.type;
        return k;
    }

    // The pointer leads into the cache's own entry, which a later Store may overwrite, so the
    // caller copies it at once.
    const double* Find(const Key& k) const
    {
        for (int i = 0; i < m_used; ++i)
            if (Same(m_entries[i].key, k))
                return m_entries[i].response;
        return nullptr;
    }

    // Fills the entries as a ring, overwriting the oldest. After the 3rd store m_next and m_used
    // are 3; after the 16th m_next wraps to 0 and m_used becomes 16, where it stays. It does not
    // look for an equal key, so Find must have failed first.
    void Store(const Key& k, const double* response)
    {
        Entry& e = m_entries[m_next];
        e.key = k;
        std::memcpy(e.response, response, sizeof e.response);
        m_next = (m_next + 1) % kEntries;
        m_used = std::max(m_used, m_next == 0 ? kEntries : m_next);
    }

private:
    static constexpr int kEntries = 16;
    struct Entry {
        Key key;
        double response[kResponsePoints];
    };
    static bool Same(const Key& a, const Key& b)
    {
        // Bits are compared, not numbers, so a NaN setting still matches itself, while 0 and -0
        // merely take two entries. The type is compared apart from them because a memcmp of the
        // whole Key would also read its padding.
        return a.type == b.type && std::memcmp(a.bits, b.bits, sizeof a.bits) == 0;
    }
    Entry m_entries[kEntries];
    int m_used = 0;
    int m_next = 0;
};

ResponseCache& Cache()
{
    // One cache per thread, so no lock is needed.
    thread_local ResponseCache cache;
    return cache;
}

}   // namespace

// Point 0 is 1 Hz, and equal steps of i multiply the frequency by an equal factor; kGridTop would
// be point kResponsePoints, one past the last.
double GridFrequency(int i) { return std::pow(10.0, i * std::log10(kGridTop) / kResponsePoints); }

// Inverse of GridFrequency, with fractional positions allowed. Frequencies between 0 and 1 Hz give
// a negative position; zero, negative and NaN give 0.
double GridX(double freq) { return freq > 0 ? kResponsePoints * std::log10(freq) / std::log10(kGridTop) : 0.0; }

Complex ComplexAdd(Complex a, Complex b) { return {a.re + b.re, a.im + b.im}; }

double ComplexMagnitude(Complex c)
{
    const double m2 = c.re * c.re + c.im * c.im;
    // A NaN sum fails the test and yields 0 as well.
    return m2 > 0 ? std::sqrt(m2) : 0.0;
}

// The section owns its parameter block but not the plot, which the destructor leaves alone.
FEQ::FEQ(LFFt* plot, int tag) : m_response{}, m_params(new FEQParams)
{
    m_params->offset = 0;
    m_params->plot = plot;
    m_params->tag = tag;
}

FEQ::~FEQ() { delete m_params; }

// The offset keeps its earlier value. All fields must be set before the computation, which reads
// them from the block; nothing is drawn here.
void FEQ::SetParams(int type, double gain, double freq, double q, double coef1, double coef2)
{
    FEQParams& p = *m_params;
    p.type = type;
    p.gain = gain;
    p.freq = freq;
    p.q = q;
    p.coef1 = coef1;
    p.coef2 = coef2;
    ComputeResponse();
}

bool FEQ::DesignCoefficients(BiquadCoefficients& out) const
{
    const FEQParams& p = *m_params;
    // Bilinear transform: the tangent pre-warps the frequency so that the analogue corner lands on
    // the wanted digital one.
    const double K = std::tan(kPi * p.freq / kDesignRate);
    const double K2 = K * K;
    const double Q = p.q, c1 = p.coef1, c2 = p.coef2;
    const double r2 = std::sqrt(2.0);
    double V = 0;
    if (p.type >= 1 && p.type <= 3) {
        // V is the size of the gain as a factor of at least 1, with the direction kept in boost:
        // +6 dB and -6 dB both give about 1.995. A gain that is not finite, or overflows, leaves V
        // at 0.
        V = p.gain >= 0 ? std::pow(10.0, p.gain / 20) : std::pow(10.0, -p.gain / 20);
        if (!std::isfinite(V))
            V = 0;
    }
    const bool boost = p.gain >= 0;
    BiquadCoefficients c;
    double D = 0;
    switch (p.type) {
    // Peaking band. The cut exchanges the boost's numerator and denominator, so equal boost and
    // cut are mirror images and cancel when their responses are summed.
    case 1:
        if (boost) {
            D = 1 + K / Q + K2;
            c.b0 = (1 + V * K / Q + K2) / D;
            c.b1 = 2 * (K2 - 1) / D;
            c.b2 = (1 - V * K / Q + K2) / D;
            c.a1 = c.b1;
            c.a2 = (1 - K / Q + K2) / D;
        } else {
            D = 1 + V * K / Q + K2;
            c.b0 = (1 + K / Q + K2) / D;
            c.b1 = 2 * (K2 - 1) / D;
            c.b2 = (1 - K / Q + K2) / D;
            c.a1 = c.b1;
            c.a2 = (1 - V * K / Q + K2) / D;
        }
        break;
    // Low shelf: the factor V sits on the K2 terms, which decide the response at the low end. Q is
    // not used; the slope is fixed by the square root of 2.
    case 2:
        if (boost) {
            D = 1 + r2 * K + K2;
            c.b0 = (1 + std::sqrt(2 * V) * K + V * K2) / D;
            c.b1 = 2 * (V * K2 - 1) / D;
            c.b2 = (1 - std::sqrt(2 * V) * K + V * K2) / D;
            c.a1 = 2 * (K2 - 1) / D;
            c.a2 = (1 - r2 * K + K2) / D;
        } else {
            D = 1 + std::sqrt(2 * V) * K + V * K2;
            c.b0 = (1 + r2 * K + K2) / D;
            c.b1 = 2 * (K2 - 1) / D;
            c.b2 = (1 - r2 * K + K2) / D;
            c.a1 = 2 * (V * K2 - 1) / D;
            c.a2 = (1 - std::sqrt(2 * V) * K + V * K2) / D;
        }
        break;
    case 3:
        if (boost) {
            D = 1 + r2 * K + K2;
            c.b0 = (V + std::sqrt(2 * V) * K + K2) / D;
            c.b1 = 2 * (K2 - V) / D;
            c.b2 = (V - std::sqrt(2 * V) * K + K2) / D;
            c.a1 = 2 * (K2 - 1) / D;
            c.a2 = (1 - r2 * K + K2) / D;
        } else {
            // D1 is V times D2, so the two sets of divisions share one scale, and the result is
            // the exact inverse of the boost. With V at 0 the divisions by V fail and the design
            // is refused below.
            const double D1 = V + std::sqrt(2 * V) * K + K2;
            const double D2 = 1 + std::sqrt(2 / V) * K + K2 / V;
            c.b0 = (1 + r2 * K + K2) / D1;
            c.b1 = 2 * (K2 - 1) / D1;
            c.b2 = (1 - r2 * K + K2) / D1;
            c.a1 = 2 * (K2 / V - 1) / D2;
            c.a2 = (1 - std::sqrt(2 / V) * K + K2 / V) / D2;
        }
        break;
    case 4:
        D = 1 + r2 * K + K2;
        c.b0 = K2 / D;
        c.b1 = 2 * K2 / D;
        c.b2 = c.b0;
        c.a1 = 2 * (K2 - 1) / D;
        c.a2 = (1 - r2 * K + K2) / D;
        break;
    case 5:
        D = 1 + r2 * K + K2;
        c.b0 = 1 / D;
        c.b1 = -2 / D;
        c.b2 = c.b0;
        c.a1 = 2 * (K2 - 1) / D;
        c.a2 = (1 - r2 * K + K2) / D;
        break;
    case 6:
        D = Q + K + Q * K2;
        c.b0 = 2 * K / D;
        c.b1 = 0;
        c.b2 = -c.b0;
        c.a1 = 2 * Q * (K2 - 1) / D;
        c.a2 = (Q - K + Q * K2) / D;
        break;
    case 8:
        D = 1 + K;
        c.b0 = K / D;
        c.b1 = c.b0;
        c.b2 = 0;
        c.a1 = (K - 1) / D;
        c.a2 = 0;
        break;
    case 9:
        D = 1 + K;
        c.b0 = -1 / D;
        c.b1 = 1 / D;
        c.b2 = 0;
        c.a1 = (K - 1) / D;
        c.a2 = 0;
        break;
    case 10:
        break;
    // From here on c1 and c2 are the first- and second-order coefficients of a prototype
    // denominator 1 + c1 s + c2 s². Types 11 to 13 are low-pass, 14 to 16 high-pass; 12 and 15
    // take c2 as 1. With c1 = 1.4142, type 12 is practically type 4.
    case 11:
        D = 1 + K / c1;
        c.b0 = (K / c1) / D;
        c.b1 = c.b0;
        c.b2 = 0;
        c.a1 = (K / c1 - 1) / D;
        c.a2 = 0;
        break;
    case 12:
        D = 1 + c1 * K + K2;
        c.b0 = K2 / D;
        c.b1 = 2 * K2 / D;
        c.b2 = c.b0;
        c.a1 = 2 * (K2 - 1) / D;
        c.a2 = (1 - c1 * K + K2) / D;
        break;
    case 13:
        D = 1 + (c1 / c2) * K + K2 / c2;
        c.b0 = (K2 / c2) / D;
        c.b1 = (2 * K2 / c2) / D;
        c.b2 = c.b0;
        c.a1 = 2 * (K2 / c2 - 1) / D;
        c.a2 = (1 - (c1 / c2) * K + K2 / c2) / D;
        break;
    case 14:
        D = 1 + c1 * K;
        c.b0 = 1 / D;
        c.b1 = -1 / D;
        c.b2 = 0;
        c.a1 = (c1 * K - 1) / D;
        c.a2 = 0;
        break;
    case 15:
        D = 1 + c1 * K + K2;
        c.b0 = 1 / D;
        c.b1 = -2 / D;
        c.b2 = c.b0;
        c.a1 = 2 * (K2 - 1) / D;
        c.a2 = (1 - c1 * K + K2) / D;
        break;
    case 16:
        D = 1 + c1 * K + c2 * K2;
        c.b0 = 1 / D;
        c.b1 = -2 / D;
        c.b2 = c.b0;
        c.a1 = 2 * (c2 * K2 - 1) / D;
        c.a2 = (1 - c1 * K + c2 * K2) / D;
        break;
    default:
        out = BiquadCoefficients{};
        return false;
    }
    // Every formula has already been divided by its D, so the leading denominator term is 1.
    c.a0 = 1;
    if (!AllFinite(c)) {
        out = BiquadCoefficients{};
        return false;
    }
    out = c;
    return true;
}

// Evaluates numerator B and denominator A on the unit circle and stores 20 log10(|B|/|A|) less the
// offset. The cache spares only the grid loop, since the coefficients are designed before the
// lookup. No plot is needed.
void FEQ::ComputeResponse()
{
    // Coefficients of this call only: a section that has no design draws flat from a
    // set of its own, never from what another section designed before it.
    BiquadCoefficients c;
    DesignCoefficients(c);
    const double offset = std::isfinite(m_params->offset) ? m_params->offset : 0.0;
    const ResponseCache::Key key = ResponseCache::KeyOf(*m_params, offset);
    if (const double* known = Cache().Find(key)) {
        std::memcpy(m_response, known, sizeof m_response);
        return;
    }
    bool every = true;
    const auto& grid = Grid();
    for (int i = 0; i < kResponsePoints; ++i) {
        const GridPoint& g = grid[size_t(i)];
        Complex A{c.a0, 0};
        A = ComplexAdd(A, {c.a1 * g.c1, c.a1 * g.s1});
        A = ComplexAdd(A, {c.a2 * g.c2, c.a2 * g.s2});
        Complex B{c.b0, 0};
        B = ComplexAdd(B, {c.b1 * g.c1, c.b1 * g.s1});
        B = ComplexAdd(B, {c.b2 * g.c2, c.b2 * g.s2});
        // The ratio is upside down, hence the minus sign below: |A| = 1 and |B| = 2 give r = 0.5
        // and about +6 dB. A zero of the section makes r infinite and ends at the lower limit.
        const double r = ComplexMagnitude(A) / ComplexMagnitude(B);
        if (!(r > 0)) {
            every = false;
            continue;   // 0 or not a number: the point keeps its value
        }
        double db = -20 * std::log10(r) - offset;
        if (!std::isfinite(db))
            db = db > 0 ? kResponseLimit : -kResponseLimit;
        // Keeping every point finite also keeps sums over sections finite.
        m_response[i] = std::clamp(db, -kResponseLimit, kResponseLimit);
    }
    if (every)
        Cache().Store(key, m_response);
}

void FEQ::DrawMarker(TColor fill, TColor pen, TColor textColor, int number, int shape)
{
    LFFt* plot = m_params->plot;
    if (!plot)
        return;
    double x = GridX(m_params->freq);
    if (!std::isfinite(x))
        x = 0;
    const double y = std::isfinite(m_params->gain) ? m_params->gain : 0.0;
    // DrawBlock takes the height before the position. The height is the gain setting itself, not
    // the computed response, and the offset is not taken off.
    plot->DrawBlock(y, x, fill, pen, textColor, number, shape);
}
