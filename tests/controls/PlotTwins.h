#pragma once
// Two plots, each on a shown window of its own, given the same calls: one draws every
// request at once, the other defers as the editor's plots do. What the second shows must
// be what the first shows: on every read of its canvas, hidden or shown, in every grab,
// and on the screen after every turn of the event loop.
#include "controls/LFFt.h"
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace PlotTwins {

struct Call {
    enum Kind { Plain, Read, Grab, Turn };
    std::string what;
    std::function<void(LFFt&)> apply;
    Kind kind = Plain;
};

inline Call Read() { return {"Canvas()", [](LFFt&) {}, Call::Read}; }
inline Call Grab() { return {"grab()", [](LFFt&) {}, Call::Grab}; }
inline Call Turn() { return {"a turn of the event loop", [](LFFt&) {}, Call::Turn}; }

inline int Differing(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size())
        return -1;
    int n = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            n += x.pixel(col, row) != y.pixel(col, row);
    return n;
}

class Twins {
public:
    // setUp runs on both before they are first shown and painted.
    explicit Twins(const std::function<void(LFFt&)>& setUp = {})
    {
        for (int i = 0; i < 2; ++i) {
            m_window[i] = std::make_unique<QWidget>();
            m_window[i]->resize(400, 370);
            m_plot[i] = new LFFt(m_window[i].get());
            m_plot[i]->move(12, 14);
            m_plot[i]->resize(360, 330);
            if (setUp)
                setUp(*m_plot[i]);
        }
        m_plot[0]->SetDrawAtOnce(true);
        for (auto& w : m_window)
            w->show();
        QCoreApplication::processEvents();
    }

    LFFt& AtOnce() { return *m_plot[0]; }
    LFFt& Deferred() { return *m_plot[1]; }

    // The call on both, then what it compares; empty when the two agree.
    std::string Apply(const Call& c)
    {
        for (LFFt* p : m_plot)
            c.apply(*p);
        switch (c.kind) {
        case Call::Plain: return {};
        case Call::Read: return Compare("Canvas()", m_plot[0]->Canvas(), m_plot[1]->Canvas());
        case Call::Grab: return Compare("grab()", m_plot[0]->grab().toImage(), m_plot[1]->grab().toImage());
        case Call::Turn: return TurnAndCompare();
        }
        return {};
    }

    std::string TurnAndCompare()
    {
        QCoreApplication::processEvents();
        return Compare("the screen", Screen(0), Screen(1));
    }

    // What the window's backing store holds: what reached the screen.
    QImage Screen(int i) const
    {
        return QGuiApplication::primaryScreen()->grabWindow(m_window[i]->winId()).toImage();
    }

private:
    static std::string Compare(const char* what, const QImage& atOnce, const QImage& deferred)
    {
        const int n = Differing(atOnce, deferred);
        if (n == 0)
            return {};
        std::ostringstream s;
        s << what << ": ";
        if (n < 0)
            s << "sizes differ";
        else
            s << n << " pixels differ";
        return s.str();
    }

    std::unique_ptr<QWidget> m_window[2];
    LFFt* m_plot[2] = {nullptr, nullptr};
};

// Runs the calls on new twins and, after the last, a turn and a read; the first
// difference with the call that showed it, or empty.
inline std::string Run(const std::vector<Call>& calls, const std::function<void(LFFt&)>& setUp = {})
{
    Twins t(setUp);
    for (size_t i = 0; i < calls.size(); ++i) {
        const std::string d = t.Apply(calls[i]);
        if (!d.empty())
            return "after call " + std::to_string(i + 1) + " (" + calls[i].what + "), " + d;
    }
    for (const Call& end : {Turn(), Read()}) {
        const std::string d = t.Apply(end);
        if (!d.empty())
            return "at the end, " + d;
    }
    return {};
}

inline std::string Describe(const std::vector<Call>& calls)
{
    std::string s;
    for (size_t i = 0; i < calls.size(); ++i)
        s += "  " + std::to_string(i + 1) + ". " + calls[i].what + "\n";
    return s;
}

// A failing run cut down, call by call, to the calls it still fails without.
inline std::vector<Call> Shorten(std::vector<Call> calls, const std::function<void(LFFt&)>& setUp = {})
{
    for (size_t i = calls.size(); i-- > 0;) {
        std::vector<Call> fewer = calls;
        fewer.erase(fewer.begin() + long(i));
        if (!Run(fewer, setUp).empty())
            calls.swap(fewer);
    }
    return calls;
}

}   // namespace PlotTwins
