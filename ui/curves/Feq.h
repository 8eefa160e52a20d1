#pragma once
// One equaliser or filter section and its magnitude response in dB on a 1024-point
// log frequency grid, designed at a fixed 48 kHz whatever rate the console runs at.
// The curves are for display only; the console does the audio.
#include "platform/widgets/Colors.h"

class LFFt;

constexpr int kResponsePoints = 1024;
constexpr double kDesignRate = 48000.0;
constexpr double kGridTop = 24000.0;   // the grid's last decade ends here

// The grid frequency of point i: 10^(i * log10(24000) / 1024) Hz (1 Hz at point 0).
double GridFrequency(int i);
// Where a frequency sits on the grid (the plot's x): 1024 * log10(f) / log10(24000),
// 0 for a frequency not above 0.
double GridX(double freq);

struct BiquadCoefficients {
    double b0 = 1, b1 = 0, b2 = 0;   // numerator
    double a0 = 1, a1 = 0, a2 = 0;   // denominator, a0 always 1
};

struct FEQParams {
    double gain = 0;     // dB (types 1-3)
    double q = 0;        // types 1 and 6
    double freq = 0;     // Hz, corner or centre
    double offset = 0;   // dB subtracted from every point; 0 and never changed
    double coef1 = 0;    // prototype coefficients (types 11-16)
    double coef2 = 0;
    int type = 0;        // section type (DesignCoefficients)
    LFFt* plot = nullptr;   // where the marker goes; not owned
    int tag = 0;
};

struct Complex {
    double re = 0, im = 0;
};
Complex ComplexAdd(Complex a, Complex b);
double ComplexMagnitude(Complex c);   // 0 when re^2 + im^2 is not above 0

class FEQ {
public:
    FEQ(LFFt* plot, int tag);
    ~FEQ();
    FEQ(const FEQ&) = delete;
    FEQ& operator=(const FEQ&) = delete;

    void SetParams(int type, double gain, double freq, double q, double coef1, double coef2);
    // Designs this section and fills the response. A section without a design of its own
    // (types 0, 7, above 16, or values that give no finite coefficients) draws flat.
    void ComputeResponse();
    // The coefficients of this section's type into c; false, with c flat, for a type it
    // does not handle or for values that give no finite set (a Q or prototype
    // coefficient of 0, a frequency that is not a number).
    bool DesignCoefficients(BiquadCoefficients& c) const;
    // The section's marker at (GridX(freq), gain) on its plot, y first (LFFt::DrawBlock).
    void DrawMarker(TColor fill, TColor pen, TColor textColor, int number, int shape);

    FEQParams& Params() { return *m_params; }
    const FEQParams& Params() const { return *m_params; }
    double* Response() { return m_response; }
    const double* Response() const { return m_response; }

    double m_response[kResponsePoints];
    FEQParams* m_params;
};
