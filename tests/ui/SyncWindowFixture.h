#pragma once
// A real main window offscreen over a fresh console state, with the sleeps recorded
// instead of slept and a recording transport for the online cases.
#include "console/Lxover.h"
#include "platform/Seams.h"
#include "platform/widgets/Widgets.h"
#include "support/ConsoleFrames.h"
#include "support/FakeClient.h"
#include "ui/Frmain.h"
#include "ui/Sync.h"
#include <QCoreApplication>
#include <QLabel>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <vector>

class WindowTest : public ::testing::Test {
protected:
    std::vector<int> sleeps;
    FakeClient client;
    std::unique_ptr<Seams::ScopedHooks> hooks;
    std::unique_ptr<TFmain> w;

    void SetUp() override
    {
        // The model's constructor sets the defaults; what it leaves alone starts at zero.
        g_mixer = MixerModel{};
        g_system = SystemSettings{};
        Seams::Hooks h = Seams::Current();
        h.sleep = [this](int ms) { sleeps.push_back(ms); };
        hooks = std::make_unique<Seams::ScopedHooks>(h);
        w = std::make_unique<TFmain>();
    }

    void TearDown() override
    {
        // The window never owns the test's transport.
        if (w)
            w->m_client = nullptr;
        w.reset();
        hooks.reset();
    }

    LXover& X() { return *w->m_xover; }
    LSync& S() { return *w->Sync(); }

    void GoOnline()
    {
        w->m_client = &client;
        X().m_online = 1;
        client.open = true;
    }

    // Runs the refreshes queued for after the current event.
    static void Drain()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    void ClearChannelButtons()
    {
        for (int n = 1; n <= kChannelCount; ++n)
            if (auto* b = w->Find<TCnButton>(QString("btnch%1").arg(n)))
                b->SetColor(clBtnFace);
    }

    template <class T> T* C(const QString& name)
    {
        T* c = w->Find<T>(name);
        EXPECT_NE(c, nullptr) << "no control " << name.toStdString();
        return c;
    }
    // Every named control is there (the test works on them directly).
    bool Has(std::initializer_list<const char*> names)
    {
        bool all = true;
        for (const char* n : names)
            if (!w->Components().FindComponent(n)) {
                ADD_FAILURE() << "no control " << n;
                all = false;
            }
        return all;
    }
    TCnButton* Btn(const QString& name) { return C<TCnButton>(name); }
    TColor Colour(const QString& name)
    {
        TCnButton* b = Btn(name);
        return b ? b->Color() : 0xDEADu;
    }
    QString Caption(const QString& name)
    {
        TCnButton* b = Btn(name);
        return b ? b->Caption() : QString("<none>");
    }
    bool Enabled(const QString& name)
    {
        TControl* c = C<TControl>(name);
        return c && c->Enabled();
    }
    // Visible as the control's own flag, "hidden" when it is missing.
    bool Visible(const QString& name)
    {
        TControl* c = C<TControl>(name);
        return c && c->Visible();
    }
    QString Text(const QString& name)
    {
        if (auto* e = w->Find<TEdit>(name))
            return e->Text();
        if (auto* l = w->Find<TLabel>(name))
            return l->Caption();
        if (auto* s = w->Find<TsSpinEdit>(name))
            return s->Text();
        ADD_FAILURE() << "no text control " << name.toStdString();
        return QString();
    }
    int UpDown(const QString& name)
    {
        TUpDown* u = C<TUpDown>(name);
        return u ? u->Position() : -9999;
    }
    double Slider(const QString& name)
    {
        TiSlider* s = C<TiSlider>(name);
        return s ? s->Position() : -9999;
    }
    double Bar(const QString& name)
    {
        TiLedBar* b = C<TiLedBar>(name);
        return b ? b->Position() : -9999;
    }
    QString StatusText() const { return w->m_statusText ? w->m_statusText->text() : QString(); }
};
