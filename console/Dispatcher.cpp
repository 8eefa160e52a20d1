#include "console/Dispatcher.h"
#include "console/Lxover.h"
#include "console/WindowSide.h"
#include "console/WireBlocks.h"

void LDispatcher::DispatchFrame(const QByteArray& frame)
{
    if (frame.size() < 7)
        return;
    switch (uint8_t(frame[6])) {
    case 0x64: m_model.OnEnhancerFrame(frame); break;
    case 0x65: m_model.OnChannelStripFrame(frame); break;
    case 0x66: m_model.OnRoutingFrame(frame); break;
    case 0x67:
        // A point dragged on the curve owns the section until it is let go; this
        // drops the gate frames of every channel, not only the dragged one.
        if (!m_window.IsDraggingEqPoint())
            m_model.OnGateFrame(frame);
        break;
    case 0x68: m_model.OnCompressorFrame(frame); break;
    case 0x69:
        if (!m_window.IsDraggingEqPoint())
            m_model.OnEqBandFrame(frame);
        break;
    case 0x6C: m_model.OnEffectFrame(frame); break;
    case 0x6D: m_model.OnGeqFrame(frame); break;
    case 0x6E:
        if (m_window.IsSystemStateAccepted())
            m_model.OnSystemFrame(frame);
        break;
    case 0x70: m_model.OnPhantomFrame(frame); break;
    case 0x73: m_model.OnDeviceSelectFrame(frame); break;
    case 0x78: case 0x79: case 0x7A: case 0x7B: m_model.OnMemoryNamesFrame(frame); break;
    case 0x7C: m_model.OnMeterFrame(frame); break;
    case 0x7E: m_model.OnUploadAckFrame(frame); break;
    case 0x81: m_window.OnReadyFrame(); break;
    case 0x83: m_window.OnChannelPresetRecalled(); break;
    case 0x84: m_window.OnEffectPresetRecalled(); break;
    case 0x85: m_window.OnGeqPresetRecalled(); break;
    case 0x86: m_window.LogAck("ACK receive"); break;
    case 0x87: m_window.OnSampleRateChanged(); break;
    case 0x8B: case 0x8C: case 0x8D:
    case 0x90: case 0x91: case 0x92: m_model.OnAuxBlockFrame(frame); break;
    case 0x94:
        // Only a whole full state completes a connection.
        if (frame.size() < FullState::Length)
            break;
        m_model.OnFullDumpFrame(frame);
        m_window.OnFullStateComplete();
        break;
    case 0xB4: m_window.OnConsoleReset(); break;
    case 0xB5: m_window.OnSceneChanged(); break;
    case 0xB6: m_model.OnVersionFrame(frame); break;
    case 0xB7: m_window.OnSampleRateMismatch(); break;
    default: break;
    }
}
