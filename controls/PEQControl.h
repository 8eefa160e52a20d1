#pragma once
// Parametric-EQ panel: up to 8 band rows, each a coloured number, frequency, Q and
// gain fields with arrows, a filter-type list and a "ByPass" box. Every value steps
// through fixed tables; a free value becomes the nearest table entry.
#include "platform/widgets/Colors.h"
#include "platform/widgets/Containers.h"
#include "platform/widgets/Events.h"
#include <QString>

class TEdit;
class TUpDown;
class TLabel;
class TCheckBox;
class TComboBox;

class LMyPeq : public TGroupBox {
    Q_OBJECT
public:
    static constexpr int MaxRows = 8;
    static constexpr int Cells = MaxRows * 3;
    static constexpr int FreqCount = 301, QCount = 101, GainCount = 49;
    static constexpr int LowCount = 170;   // indexes below hold the low list (Hz)

    explicit LMyPeq(QWidget* parent = nullptr, const QString& name = QString());

    // After the panel is placed: the type lists of the shown rows get their entries.
    void Loaded();

    // --- values
    void SetFreqValue(int row, double hz);
    void SetQValue(int row, double q);
    void SetGainValue(int row, double dB);
    void SetGainFreq(int row, double hz, double dB);
    double GetFreqValue(int row) const;
    double GetQValue(int row) const;
    double GetGainValue(int row) const;
    void SetPosition(int cell, int position);
    int GetUpDownValue(int cell) const;
    int UpDownPosition(int cell) const;
    int GetTypeIndex(int row) const;
    void setTypeValue(int row, int type);
    void setAoict();
    bool GetBypassValue(int row) const;
    void SetBypassValue(int row, bool on);
    void setByPasValue(int row, int on);
    int GetCH_NUMBER() const { return m_chNumber; }
    void SetCH_NUMBER(int n);
    bool FlatCheck() const { return m_flatCheck; }
    void SetFlatCheck(bool on);
    bool FlatShow() const { return m_flatShow; }
    void SetFlatShow(bool on) { m_flatShow = on; }
    void SetColor(int cell, TColor c);
    void SetFontColor(TColor c);
    void setLabelColor(int row, TColor c);
    int GetNowIndex() const { return m_peqIndex; }
    void SetPeqIndex(int row) { m_peqIndex = row; }
    int Cell() const { return m_cell; }
    double CellValue(int cell) const;
    void Change();

    TNotifyEvent OnChange;

    // --- the children, for a window that places the panel and for tests
    TEdit* Field(int cell) const;
    TUpDown* Arrows(int cell) const;
    TLabel* RowLabel(int row) const;
    TCheckBox* Bypass(int row) const;
    TComboBox* TypeList(int row) const;
    TLabel* Header(int i) const { return i >= 0 && i < 5 ? m_headers[i] : nullptr; }

    // --- handlers bound to the children
    void UpDown1Click(QObject* Sender, TUDBtnType Button);
    void lByPasOnClick(QObject* Sender);
    void ComboBox1Select(QObject* Sender);
    void cbxKeyPres(QObject* Sender, char& Key);
    void EditKeyPress(QObject*, char&) {}
    void EditKeyDown(QObject*) {}
    void EditKeyExit(QObject*) {}
    void edChange(QObject*) {}
    void FlatClick(QObject*) {}

    // --- tables and conversions
    static double FreqAt(int index);   // the frequency grid in Hz; outside: the nearest end
    static double QAt(int index);
    static double GainAt(int index);
    static QString Covert_freQ_to_EQFreqs(double hz);
    static double FormatDoublePre(int n, double x);
    static QString FormatDoublePreToStr(int n, double x);
    static QString duplStr(int n);
    static int convered_freqs_To_Index(int list, double value);
    static double Get_LOW_NearFreq(double hz);
    static double Get_HIGH_NearFreq(double khz);
    static int QToIndex(double q);
    static int GainToIndex(double dB);
    static double GetNearGain(double dB);
    static double IndexToFreq(int index);
    static double IndexToQ(int index);
    static const TColor RowColors[MaxRows];

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void RePaint();
    void clickCell(int cell);
    QString cellText(int cell) const;
    static bool validCell(int cell) { return cell >= 0 && cell < Cells; }
    static bool validRow(int row) { return row >= 0 && row < MaxRows; }

    TEdit* m_fields[Cells];
    TUpDown* m_arrows[Cells];
    TLabel* m_headers[5];
    TLabel* m_rowLabels[MaxRows];
    TCheckBox* m_bypass[MaxRows];
    TComboBox* m_types[MaxRows];
    double m_rowFreq[MaxRows], m_rowQ[MaxRows], m_rowGain[MaxRows];
    int m_chNumber = 8;
    int m_peqIndex = 0;
    bool m_flatCheck = false, m_flatShow = false;
    int m_cell = 0;
    double m_cellValue[Cells];
    bool m_loaded = false;
};
