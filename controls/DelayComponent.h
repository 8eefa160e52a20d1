#pragma once
// Delay editor: two delays A and B in one of four units, each with an edit field,
// arrows and a picture dragged along a yellow strip; the unit choice below.
#include "platform/widgets/Containers.h"
#include "platform/widgets/Events.h"
#include <QPixmap>

class TPanel;
class TRadioGroup;
class TLabeledEdit;
class TUpDown;
class TImage;

class TDelayComponent : public TGroupBox {
    Q_OBJECT
public:
    struct Unit {
        const char* choice;
        const char* suffix;
        int maximum;
        long double step;
    };
    static constexpr int UnitCount = 4;
    static const Unit& UnitAt(int index);   // outside the table: the first unit

    explicit TDelayComponent(QWidget* parent = nullptr, const QString& name = QString());

    int UnitIndex() const { return m_unitIndex; }
    void SetUnitIndex(int index);
    long double DelayValue1() const { return m_value[0]; }
    long double DelayValue2() const { return m_value[1]; }
    void SetDelayValue1(long double v) { setDelayValue(0, v); }
    void SetDelayValue2(long double v) { setDelayValue(1, v); }
    char GetChannel() const { return m_channel; }
    void SetChannel(char c) { m_channel = c; }
    int ChannelNum() const { return m_channelNum; }
    void SetChannelNum(int n);
    bool GetUnitVisable() const { return m_unitVisable; }
    void SetUnitVisable(bool on);
    int Maximum() const { return m_max; }
    // The value a delay shows (it may differ from its published value while typing).
    long double Shown(int k) const { return m_current[k & 1]; }

    TNotifyEvent OnChange;
    TNotifyEvent OnRadioGroup1Click;

    // The children, for the window that places the control and for tests.
    TPanel* Strip() const { return m_strip; }
    TRadioGroup* UnitChoice() const { return m_unitChoice; }
    TLabeledEdit* Edit(int k) const { return m_edits[k & 1]; }
    TUpDown* Arrows(int k) const { return m_arrows[k & 1]; }
    TImage* Picture(int k) const { return m_pictures[k & 1]; }

    // The handlers bound to the children.
    void UpDownClick(QObject* Sender, TUDBtnType Button);
    void DelayMouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void DelayMouseMove(QObject* Sender, TShiftState Shift, int X, int Y);
    void DelayMouseUp(QObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void EditKeyDown(QObject* Sender, unsigned short& Key, TShiftState Shift);
    void EditKeyExit(QObject* Sender);
    void RadioGroup1Click(QObject* Sender);
    void Change();

    // Picture left on the strip for a value: 0 at the right end, the maximum at the left.
    static int PicturePosition(long double value, int maximum, int span);
    // The value for a picture left; span = strip width - picture width (0: no value).
    static bool ValueAtPosition(int left, int maximum, int span, long double& value);
    // A typed text as a number of the unit, or false when it is refused.
    static bool ParseTypedValue(const QString& text, long long& number);

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void CreateWnd();
    void LayOut();
    void setDelayValue(int k, long double v);
    void writeText(int k);
    void placePicture(int k);
    int indexOf(QObject* sender) const;
    static QPixmap LoadPicture(const QString& file, const QColor& fallback);

    TPanel* m_strip;
    TRadioGroup* m_unitChoice;
    TLabeledEdit* m_edits[2];
    TUpDown* m_arrows[2];
    TImage* m_pictures[2];
    int m_unitIndex = 0;
    long double m_value[2] = {0, 0};
    char m_channel = 0;
    int m_channelNum = 2;
    bool m_unitVisable = true;
    bool m_editing = false;
    bool m_dragging[2] = {false, false};
    int m_grab[2] = {0, 0};
    long double m_current[2] = {0, 0};
    int m_max = 900;
    bool m_created = false;
};
