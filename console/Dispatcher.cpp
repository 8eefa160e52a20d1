/*
 * Routes one complete console frame by its command byte, either to the model, which receives the
 * whole frame to parse, or to the window, which is told only that the event took place. The window
 * is also asked first about gate, EQ band and system frames, and a frame it does not want is
 * dropped, not kept for later. A full state concerns both sides, the model first. The dispatcher
 * itself holds no state beyond its two references, so both objects must outlive it.
 */
#include "console/Dispatcher.h"
#include "console/Commands.h"
#include "console/Lxover.h"
#include "console/WindowSide.h"
#include "console/WireBlocks.h"

void LDispatcher::DispatchFrame(const QByteArray& frame)
{
    // The command sits at offset 6, so seven bytes are the least that can be read here; a shorter
    // frame is ignored.
    if (frame.size() < 7)
        return;
    switch (Cmd(uint8_t(frame[6]))) {
    case Cmd::Enhancer: m_model.OnEnhancerFrame(frame); break;
    case Cmd::ChannelStrip: m_model.OnChannelStripFrame(frame); break;
    case Cmd::Routing: m_model.OnRoutingFrame(frame); break;
    case Cmd::Gate:
        // A point dragged on the curve owns the section until it is let go; this
        // drops the gate frames of every channel, not only the dragged one.
        if (!m_window.IsDraggingEqPoint())
            m_model.OnGateFrame(frame);
        break;
    case Cmd::Compressor: m_model.OnCompressorFrame(frame); break;
    case Cmd::EqBand:
        if (!m_window.IsDraggingEqPoint())
            m_model.OnEqBandFrame(frame);
        break;
    case Cmd::Effect: m_model.OnEffectFrame(frame); break;
    case Cmd::GeqBand: m_model.OnGeqFrame(frame); break;
    case Cmd::System:
        if (m_window.IsSystemStateAccepted())
            m_model.OnSystemFrame(frame);
        break;
    case Cmd::Phantom: m_model.OnPhantomFrame(frame); break;
    case Cmd::Select: m_model.OnDeviceSelectFrame(frame); break;
    case Cmd::SceneNames: case Cmd::ChannelPresetNames: case Cmd::EffectPresetNames: case Cmd::GeqPresetNames: m_model.OnMemoryNamesFrame(frame); break;
    case Cmd::Meters: m_model.OnMeterFrame(frame); break;
    case Cmd::UploadAck: m_model.OnUploadAckFrame(frame); break;
    case Cmd::Ready: m_window.OnReadyFrame(); break;
    case Cmd::ChannelPresetRecalled: m_window.OnChannelPresetRecalled(); break;
    case Cmd::EffectPresetRecalled: m_window.OnEffectPresetRecalled(); break;
    case Cmd::GeqPresetRecalled: m_window.OnGeqPresetRecalled(); break;
    case Cmd::Ack: m_window.LogAck("ACK receive"); break;
    case Cmd::SampleRateChanged: m_window.OnSampleRateChanged(); break;
    case Cmd::AuxSends1To8: case Cmd::AuxSends9To16: case Cmd::AuxSends17To24:
    case Cmd::AuxSends1To12: case Cmd::AuxSends13To24: case Cmd::AuxSendsReturns: m_model.OnAuxBlockFrame(frame); break;
    case Cmd::FullState:
        // Only a whole full state completes a connection.
        if (frame.size() < FullState::Length)
            break;
        // The model is filled before the window is told, so whatever the window reads on
        // completion is already the new state.
        m_model.OnFullDumpFrame(frame);
        m_window.OnFullStateComplete();
        break;
    case Cmd::ConsoleReset: m_window.OnConsoleReset(); break;
    case Cmd::SceneChanged: m_window.OnSceneChanged(); break;
    case Cmd::Version: m_model.OnVersionFrame(frame); break;
    case Cmd::SampleRateMismatch: m_window.OnSampleRateMismatch(); break;
    default: break;
    }
}
