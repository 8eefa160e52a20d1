/*
 * Runs a grid of table-driven equaliser cells, numbered row * 3 + column with frequency, Q and
 * gain as columns 0 to 2. A setter turns a free value into a table index, puts it into the cell's
 * arrows and calls clickCell, the same path a user's click takes. clickCell reads the arrows back,
 * stores the table value for the cell and the row, rewrites the text and fires OnChange. Type
 * lists and bypass boxes keep their state in the widgets themselves. The layout is computed afresh
 * from the panel size and the row count.
 */
#include "controls/PEQControl.h"
#include "controls/FloatText.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/Edits.h"
#include "platform/widgets/Labels.h"
#include "platform/widgets/Lists.h"
#include "platform/widgets/UpDown.h"
#include <algorithm>
#include <array>
#include <cmath>

namespace {
// An arrow position is an index into this table, so inserting or moving an entry changes what a
// stored position means and also the starting Q.
const double kQ[LMyPeq::QCount] = {
    0.4, 0.42, 0.45, 0.47, 0.5, 0.53, 0.56, 0.59, 0.63, 0.67, 0.71, 0.75, 0.79, 0.84, 0.89, 0.94, 1,
    1.06, 1.12, 1.19, 1.26, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8, 1.9, 2, 2.1, 2.2, 2.4, 2.5, 2.7, 2.8, 3,
    3.2, 3.4, 3.6, 3.8, 4, 4.2, 4.5, 4.8, 5, 5.3, 5.7, 6, 6.3, 6.7, 7.1, 7.6, 8, 8.5, 9, 9.5, 10.1,
    10.7, 11.3, 12, 12.7, 13.5, 14, 15, 16, 17, 18, 19, 20, 21, 23, 24, 25, 27, 29, 30, 32, 34, 36,
    38, 40, 43, 45, 48, 51, 54, 57, 60, 64, 68, 72, 76, 81, 85, 91, 96, 102, 108, 114, 121, 128};
const char* const kTypeNames[3] = {"Peak", "Low Shelf", "High Shelf"};
const char* const kHeaders[5] = {"EQ", "Frequency", "Q", "Gain", "Type"};
// Column of a cell: its table size and its first arrow position.
constexpr int kTableSize[3] = {LMyPeq::FreqCount, LMyPeq::QCount, LMyPeq::GainCount};
// These start each row at 19.7 Hz, Q 3 and 0 dB.
constexpr int kStartPos[3] = {0, 35, 24};

// One grid step: thirty of them make an octave.
double Ratio() { return std::pow(2.0, 1.0 / 30.0); }

// The grid: below 1 kHz to 0.1 Hz; from 1 kHz up to the next 10 Hz (so the octaves read 2010, 4010, ...).
const std::array<double, LMyPeq::FreqCount>& Grid()
{
    // Built once, on first use. Index 170 is exactly 1000 Hz and splits the two roundings: index
    // 169 is 977.16 and becomes 977.2, index 171 is 1023.37 and goes up to 1030. The ends are 19.7
    // Hz and 20160 Hz.
    static const std::array<double, LMyPeq::FreqCount> grid = [] {
        std::array<double, LMyPeq::FreqCount> g{};
        const double r = Ratio();
        for (int i = 0; i < LMyPeq::FreqCount; ++i) {
            if (i < LMyPeq::LowCount)
                g[i] = LMyPeq::FormatDoublePre(1, 1000.0 * std::pow(2.0, (i - 170) / 30.0));
            else
                g[i] = std::ceil(1000.0 * std::pow(r, i - 170) / 10.0) * 10.0;
        }
        return g;
    }();
    return grid;
}

// The high list in kHz, as the frequency text reads it.
double HighKHz(int i) { return LMyPeq::FormatDoublePre(2, Grid()[i] * 0.001); }

// The nearest entry: an equal one, else the smallest distance, the lowest index on a tie.
template <class At>
int Nearest(int first, int last, double value, At at)
{
    // The range must hold at least one entry. A NaN value never compares as equal or smaller, so
    // the first index comes back.
    int best = first;
    double bestDist = std::fabs(at(first) - value);
    for (int i = first; i <= last; ++i) {
        if (at(i) == value)
            return i;
        const double d = std::fabs(at(i) - value);
        if (d < bestDist) {
            best = i;
            bestDist = d;
        }
    }
    return best;
}
}

const TColor LMyPeq::RowColors[MaxRows] = {0x0000FF, 0x00FFFF, 0xFF00FF, 0xFFFF00,
                                           0x00FF00, 0xFF0000, 0xF0CAA6, 0x800080};

double LMyPeq::FreqAt(int index) { return Grid()[std::clamp(index, 0, FreqCount - 1)]; }
double LMyPeq::QAt(int index) { return kQ[std::clamp(index, 0, QCount - 1)]; }
// Half-decibel steps: index 0 is -12, 24 is 0 and 48 is +12.
double LMyPeq::GainAt(int index) { return -12.0 + 0.5 * std::clamp(index, 0, GainCount - 1); }

// Builds the children of all eight rows whatever the row count, so the other methods can use any
// valid row without a null check.
LMyPeq::LMyPeq(QWidget* parent, const QString& name) : TGroupBox(parent, name)
{
    resize(540, 133);
    SetCaption(QString());
    const QFont arial = MakeFont("Arial");
    for (int i = 0; i < 5; ++i) {
        m_headers[i] = new TLabel(this);
        m_headers[i]->SetCaption(kHeaders[i]);
    }
    for (int r = 0; r < MaxRows; ++r) {
        m_rowLabels[r] = new TLabel(this);
        m_rowLabels[r]->SetCaption(QString::number(r + 1));
        m_rowLabels[r]->SetFontColor(RowColors[r]);
        m_rowLabels[r]->SetAlignment(TAlignment::taCenter);
        for (int col = 0; col < 3; ++col) {
            const int c = r * 3 + col;
            m_fields[c] = new TEdit(this);
            m_fields[c]->SetTag(c);
            // Text cannot be typed in; values arrive through the arrows or the setters, which
            // keeps them on the tables.
            m_fields[c]->SetReadOnly(true);
            m_fields[c]->SetMaxLength(7);
            m_fields[c]->setFrame(false);
            m_fields[c]->setFont(arial);
            m_arrows[c] = new TUpDown(this);
            m_arrows[c]->SetTag(c);
            // The range runs one step past both ends of the table, -1 to 301 for frequency.
            // clickCell pulls such a position back to the first or last entry.
            m_arrows[c]->SetMin(-1);
            m_arrows[c]->SetMax(kTableSize[col]);
            m_arrows[c]->SetPosition(kStartPos[col]);
            m_arrows[c]->OnClick = [this](QObject* s, TUDBtnType b) { UpDown1Click(s, b); };
        }
        m_rowFreq[r] = FreqAt(kStartPos[0]);
        m_rowQ[r] = QAt(kStartPos[1]);
        m_rowGain[r] = GainAt(kStartPos[2]);
        // The cell values have no initialiser and cellText reads them, so they must be filled
        // before the texts are set below.
        m_cellValue[r * 3] = m_rowFreq[r];
        m_cellValue[r * 3 + 1] = m_rowQ[r];
        m_cellValue[r * 3 + 2] = m_rowGain[r];
        for (int col = 0; col < 3; ++col)
            m_fields[r * 3 + col]->SetText(cellText(r * 3 + col));
        m_types[r] = new TComboBox(this);
        m_types[r]->SetTag(r);
        m_types[r]->setFont(arial);
        m_types[r]->setVisible(false);
        m_types[r]->OnKeyPress = [this](QObject* s, char& k) { cbxKeyPres(s, k); };
        m_bypass[r] = new TCheckBox(this);
        m_bypass[r]->SetTag(r);
        m_bypass[r]->SetCaption("ByPass");
        m_bypass[r]->SetChecked(false);
        m_bypass[r]->SetTextOnRight(true);
        m_bypass[r]->resize(68, m_bypass[r]->height());
        m_bypass[r]->OnClick = [this](QObject* s) { lByPasOnClick(s); };
    }
    RePaint();
    // The panel is not read from a form here: it is loaded once it is built.
    Loaded();
}

// Works once; later calls return at the flag. The constructor calls it while the row count is
// still 8, so every row's list is filled even if fewer rows are shown later.
void LMyPeq::Loaded()
{
    if (m_loaded)
        return;
    m_loaded = true;
    for (int r = 0; r < std::min(m_chNumber, int(MaxRows)); ++r) {
        m_types[r]->SetItems({kTypeNames[0], kTypeNames[1], kTypeNames[2]});
        m_types[r]->SetItemIndex(0);
        // Attached after the first entry is selected, so filling the list cannot reach
        // ComboBox1Select.
        m_types[r]->OnSelect = [this](QObject* s) { ComboBox1Select(s); };
        m_types[r]->setVisible(true);
    }
}

// --- tables and conversions ---------------------------------------------------------------

double LMyPeq::FormatDoublePre(int n, double x)
{
    // Rounds the magnitude by its next decimal digit, halves away from zero, and then puts the
    // sign back. With n = 1, 19.686 becomes 196.86; the next digit is 8, so 196 goes up to 197 and
    // the result is 19.7. A non-finite input gives 0.
    if (!std::isfinite(x))
        return 0;
    const double scale = std::pow(10.0, n);
    const double m = std::fabs(x) * scale;
    double whole = std::floor(m);
    if (std::floor((m - whole) * 10.0) >= 5)
        whole += 1;
    const double v = whole / scale;
    return x < 0 ? -v : v;
}

// A zero pattern with n decimals: 2 gives "0.00", and zero or less gives "0.".
QString LMyPeq::duplStr(int n) { return "0." + QString(std::max(0, n), '0'); }

QString LMyPeq::FormatDoublePreToStr(int n, double x)
{
    return QString::number(FormatDoublePre(n, x), 'f', std::max(0, n));
}

// The unit changes at 1000 Hz: 99.2 reads "99.2Hz" and 1030 reads "1.03KHz".
QString LMyPeq::Covert_freQ_to_EQFreqs(double hz)
{
    if (hz < 1000)
        return FormatDoublePreToStr(1, hz) + "Hz";
    return FormatDoublePreToStr(2, hz / 1000.0) + "KHz";
}

// List 0 is searched in Hz and list 1 in kHz; the result is an index into the whole grid, or -1.
// The comparison is exact, so pass a value that came from Get_LOW_NearFreq or Get_HIGH_NearFreq,
// not a free one.
int LMyPeq::convered_freqs_To_Index(int list, double value)
{
    if (list == 0) {
        for (int i = 0; i < LowCount; ++i)
            if (Grid()[i] == value)
                return i;
    } else if (list == 1) {
        for (int i = LowCount; i < FreqCount; ++i)
            if (HighKHz(i) == value)
                return i;
    }
    return -1;
}

double LMyPeq::Get_LOW_NearFreq(double hz)
{
    return Grid()[Nearest(0, LowCount - 1, hz, [](int i) { return Grid()[i]; })];
}

double LMyPeq::Get_HIGH_NearFreq(double khz)
{
    return HighKHz(Nearest(LowCount, FreqCount - 1, khz, HighKHz));
}

int LMyPeq::QToIndex(double q) { return Nearest(0, QCount - 1, q, QAt); }
int LMyPeq::GainToIndex(double dB) { return Nearest(0, GainCount - 1, dB, GainAt); }
double LMyPeq::GetNearGain(double dB) { return GainAt(GainToIndex(dB)); }

// The grid point before rounding: index 171 gives about 1023.37 here and 1030 from FreqAt.
double LMyPeq::IndexToFreq(int index)
{
    return 1000.0 * std::pow(Ratio(), std::clamp(index, 0, FreqCount - 1) - 170);
}

double LMyPeq::IndexToQ(int index)
{
    // Outside the table the nearest end stands; 100 reads "128", shorter than the rounding looks at.
    double v = 128.0 / std::pow(1.0594, 100 - std::clamp(index, 0, QCount - 1));
    QString t = FloatToText(v);
    // Looks at the fifth character to decide whether the four kept below need rounding up. Index 0
    // gives 0.3992; the fifth character is 9, so 0.01 is added and "0.40" is kept.
    if (t.size() >= 5 && t[4].isDigit() && t[4] > QLatin1Char('5')) {
        v += 0.01;
        t = FloatToText(v);
    }
    return t.left(4).toDouble();
}

// --- cells ----------------------------------------------------------------------------------

QString LMyPeq::cellText(int cell) const
{
    const double v = m_cellValue[cell];
    switch (cell % 3) {
    case 0: return Covert_freQ_to_EQFreqs(v);
    case 1: return FloatToText(v);
    default: return FloatToText(v) + "dB";
    }
}

// From here on, a cell or row number out of range gives 0 or null instead of reading past the
// arrays.
double LMyPeq::CellValue(int cell) const { return validCell(cell) ? m_cellValue[cell] : 0; }
TEdit* LMyPeq::Field(int cell) const { return validCell(cell) ? m_fields[cell] : nullptr; }
TUpDown* LMyPeq::Arrows(int cell) const { return validCell(cell) ? m_arrows[cell] : nullptr; }
TLabel* LMyPeq::RowLabel(int row) const { return validRow(row) ? m_rowLabels[row] : nullptr; }
TCheckBox* LMyPeq::Bypass(int row) const { return validRow(row) ? m_bypass[row] : nullptr; }
TComboBox* LMyPeq::TypeList(int row) const { return validRow(row) ? m_types[row] : nullptr; }

// Brings a cell in line with its arrows. Cell 7, for example, is row 2, column 1: the third row's
// Q. The current cell and row are stored before OnChange fires, so a handler can ask GetNowIndex
// which row changed.
void LMyPeq::clickCell(int c)
{
    const int r = c / 3, col = c % 3;
    m_cell = c;
    m_peqIndex = r;
    // The arrows can stand one step outside the table, so the position is clamped and written back
    // before it serves as an index.
    const int pos = std::clamp(m_arrows[c]->Position(), 0, kTableSize[col] - 1);
    m_arrows[c]->SetPosition(pos);
    const double v = col == 0 ? FreqAt(pos) : col == 1 ? QAt(pos) : GainAt(pos);
    m_cellValue[c] = v;
    (col == 0 ? m_rowFreq : col == 1 ? m_rowQ : m_rowGain)[r] = v;
    m_fields[c]->SetText(cellText(c));
    Change();
    // Gain notifies twice, so a handler has to bear a repeated call with the same value.
    if (col == 2)
        Change();
}

// The button is not used: the cell comes from the sender's tag and the value from the arrows'
// position.
void LMyPeq::UpDown1Click(QObject* Sender, TUDBtnType)
{
    auto* arrows = qobject_cast<TUpDown*>(Sender);
    if (!arrows || !validCell(arrows->Tag()))
        return;
    clickCell(arrows->Tag());
}

// Snaps a free frequency to the grid. 100 Hz lies between 99.2 and 101.5 and becomes 99.2 at index
// 70; 2000 Hz becomes 2010 at index 200. NaN fails the test below, is rounded to 0 and lands on
// the first high entry, 1000 Hz.
void LMyPeq::SetFreqValue(int row, double hz)
{
    if (!validRow(row))
        return;
    int index;
    if (hz < 1000) {
        const double f = Get_LOW_NearFreq(FormatDoublePre(1, hz));
        index = convered_freqs_To_Index(0, f);
    } else {
        // The high list is matched in kHz with two decimals, the same form HighKHz gives, so that
        // the exact search on the next line finds the entry.
        const double k = Get_HIGH_NearFreq(FormatDoublePre(2, FormatDoublePre(1, hz) * 0.001));
        index = convered_freqs_To_Index(1, k);
    }
    index = std::max(index, 0);
    m_rowFreq[row] = FreqAt(index);
    m_arrows[row * 3]->SetPosition(index);
    clickCell(row * 3);
}

// A row out of range moves to the first or last row here, while the frequency and gain setters
// ignore it.
void LMyPeq::SetQValue(int row, double q)
{
    row = std::clamp(row, 0, MaxRows - 1);
    m_arrows[row * 3 + 1]->SetPosition(QToIndex(q));
    clickCell(row * 3 + 1);
}

// 2.3 dB becomes 2.5 at index 29; anything beyond 12 dB either way stops at the table's end.
void LMyPeq::SetGainValue(int row, double dB)
{
    if (!validRow(row))
        return;
    m_arrows[row * 3 + 2]->SetPosition(GainToIndex(dB));
    clickCell(row * 3 + 2);
}

// For a valid row OnChange fires three times, once for the frequency and twice for the gain.
void LMyPeq::SetGainFreq(int row, double hz, double dB)
{
    SetFreqValue(row, hz);
    SetGainValue(row, dB);
}

double LMyPeq::GetFreqValue(int row) const { return validRow(row) ? m_rowFreq[row] : 0; }
double LMyPeq::GetQValue(int row) const { return validRow(row) ? m_rowQ[row] : 0; }
double LMyPeq::GetGainValue(int row) const { return validRow(row) ? m_rowGain[row] : 0; }

// Moves the arrows without going through clickCell, so the stored value and the text are not
// refreshed here.
void LMyPeq::SetPosition(int cell, int position)
{
    if (validCell(cell))
        m_arrows[cell]->SetPosition(position);
}

int LMyPeq::GetUpDownValue(int cell) const { return validCell(cell) ? m_arrows[cell]->Position() : 0; }
int LMyPeq::UpDownPosition(int cell) const { return GetUpDownValue(cell); }

// --- rows -----------------------------------------------------------------------------------

int LMyPeq::GetTypeIndex(int row) const { return validRow(row) ? m_types[row]->ItemIndex() + 1 : 0; }

// Types count from 0 here but from 1 in GetTypeIndex: "High Shelf" is 2 here and 3 there. The
// entry count is checked so that an unfilled list is left alone.
void LMyPeq::setTypeValue(int row, int type)
{
    if (!validRow(row) || type < 0 || type > 2 || m_types[row]->count() <= type)
        return;
    m_types[row]->UserSelect(type);
}

void LMyPeq::setAoict()
{
    for (int r = 0; r < std::min(m_chNumber, int(MaxRows)); ++r)
        setTypeValue(r, 0);
}

bool LMyPeq::GetBypassValue(int row) const { return validRow(row) && m_bypass[row]->Checked(); }

void LMyPeq::SetBypassValue(int row, bool on)
{
    if (!validRow(row))
        return;
    m_bypass[row]->SetChecked(on);
    Change();
}

void LMyPeq::setByPasValue(int row, int on) { SetBypassValue(row, on != 0); }

void LMyPeq::lByPasOnClick(QObject* Sender)
{
    auto* box = qobject_cast<TCheckBox*>(Sender);
    if (!box)
        return;
    // Set before Change so that a handler sees this row as the current one; the current cell stays
    // as it was.
    m_peqIndex = box->Tag();
    Change();
}

void LMyPeq::ComboBox1Select(QObject* Sender)
{
    auto* list = qobject_cast<TComboBox*>(Sender);
    if (!list)
        return;
    m_peqIndex = list->Tag();
    Change();
}

// Clears the key, which by the VCL convention discards it, so the type is chosen from the list and
// not typed.
void LMyPeq::cbxKeyPres(QObject*, char& Key) { Key = 0; }

// Rows beyond the count are hidden but keep their values, and the setters still reach them.
void LMyPeq::SetCH_NUMBER(int n)
{
    // The rows exist for 0 to 8; a negative count would divide by zero in the layout.
    m_chNumber = std::clamp(n, 0, int(MaxRows));
    RePaint();
    Change();
}

void LMyPeq::SetFlatCheck(bool on)
{
    m_flatCheck = on;
    RePaint();
    Change();
}

void LMyPeq::SetColor(int cell, TColor c)
{
    if (!validCell(cell))
        return;
    m_fields[cell]->SetFontColor(c);
    Change();
}

void LMyPeq::SetFontColor(TColor c)
{
    for (TEdit* f : m_fields)
        f->SetFontColor(c);
    Change();
}

void LMyPeq::setLabelColor(int row, TColor c)
{
    if (validRow(row))
        m_rowLabels[row]->SetFontColor(c);
}

void LMyPeq::Change() { Fire(OnChange, this); }

// --- layout ---------------------------------------------------------------------------------

void LMyPeq::RePaint()
{
    const int n = m_chNumber;
    // The header takes a share of the height too, hence n + 1. At 540 x 133 with 8 rows, h is 73 /
    // 9 = 8, a is 94 and w is 102.
    const int h = (height() - 5 * n - 20) / (n + 1);
    const int a = (width() - 164) / 4;
    const int w = a + 8;
    m_headers[0]->setGeometry(8, 15, 20, h);
    for (int i = 1; i < 5; ++i)
        m_headers[i]->setGeometry(5 * i + w * (i - 1) + 28, 15, w, h);
    for (int i = 0; i < MaxRows; ++i) {
        const bool shown = i < n;
        const int labelTop = h * (i + 1) + 6 * i + 16;
        QWidget* row[] = {m_rowLabels[i], m_fields[i * 3], m_fields[i * 3 + 1], m_fields[i * 3 + 2],
                          m_arrows[i * 3], m_arrows[i * 3 + 1], m_arrows[i * 3 + 2], m_types[i], m_bypass[i]};
        if (!shown) {
            for (QWidget* c : row) {
                c->setVisible(false);
                // Hidden rows are also moved far below the panel; their x is kept.
                c->move(c->x(), 10000);
            }
            continue;
        }
        // Controls are placed from the geometry of the one to their left, so the order label,
        // fields, type list, bypass box must stay.
        m_rowLabels[i]->setGeometry(8, labelTop, 20, h - 2);
        for (int col = 0; col < 3; ++col) {
            TEdit* f = m_fields[i * 3 + col];
            const int left = m_rowLabels[i]->x() + m_rowLabels[i]->width() + col * (w + 5) + 5;
            f->setGeometry(left, labelTop - 1, w, h);
            // The arrows lie over the right end of the field, one pixel in from its edge, and are
            // raised so that the field does not cover them.
            m_arrows[i * 3 + col]->setGeometry(left + w - 20 - 1, f->y() - 2, 20, h);
            m_arrows[i * 3 + col]->raise();
        }
        TEdit* gain = m_fields[i * 3 + 2];
        m_types[i]->setGeometry(gain->x() + gain->width() + 7, labelTop - 1, a + 3, h - 4);
        m_bypass[i]->setGeometry(m_types[i]->x() + m_types[i]->width() + 8, m_types[i]->y(), 68, h - 2);
        // The first seven entries of row are the label, fields and arrows. The type list comes
        // after them because it shows only once it has entries.
        for (int k = 0; k < 7; ++k)
            row[k]->setVisible(true);
        m_types[i]->setVisible(m_types[i]->count() > 0);
        m_bypass[i]->setVisible(true);
    }
}

// Laying out on each paint is how a changed panel size reaches the children, as no resize handler
// is overridden here.
void LMyPeq::paintEvent(QPaintEvent* e)
{
    TGroupBox::paintEvent(e);
    RePaint();
}

void LMyPeq::showEvent(QShowEvent* e)
{
    TGroupBox::showEvent(e);
    RePaint();
}
