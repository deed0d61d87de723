/*
 * Implements the media handler classes and a call-statistics object filled with simulated values,
 * plus the test-driver hooks that steer them. A call's media handler is the one a driver assigned
 * through setMediaHandler, or otherwise the process-wide handler from Detail::mediaEngine().
 * CallDebugInfo stores its statistics as dynamic Qt properties in init(). Codec and
 * audio-processing names get fixed preset values, and every other statistic gets a computed
 * counter. Rendering switches are counted per call id in a table that outlives any single
 * CallDebugInfo, and DevtoolsDriver reads and writes that table, the call state and the last error
 * from tests.
 */
#include <Orbic/MediaEngine/MediaHandlerBase.h>
#include <Orbic/MediaEngine/Rivedo/MediaHandler.h>
#include <Orbic/MediaEngine/WebRTC/CallDebugInfo.h>
#include <Orbic/MediaEngine/WebRTC/MediaHandler.h>
#include <Orbic/Testing/DevtoolsDriver.h>

#include "soundengine.h"

#include <Lattix/Core/Logging.h>

#include <QCoreApplication>
#include <QHash>
#include <QMetaProperty>
#include <QPointer>

namespace Orbic {
namespace MediaEngine {

MediaHandlerBase::MediaHandlerBase(QObject* parent)
    : QObject(parent)
{
}

MediaHandlerBase::~MediaHandlerBase()
{
    // The pointer is cleared only while it still names this object, so destroying a handler that
    // is not the current one leaves the current pointer untouched.
    if (m_This == this)
        m_This = nullptr;
}

namespace WebRTC {
MediaHandler::MediaHandler(QObject* parent)
    : MediaHandlerBase(parent)
{
}
MediaHandler::~MediaHandler() = default;
} // namespace WebRTC

namespace Rivedo {
MediaHandler::MediaHandler(QObject* parent)
    : MediaHandlerBase(parent)
{
}
MediaHandler::~MediaHandler() = default;
} // namespace Rivedo

namespace {

// The engine's one WebRTC handler (the media engine of the process).
MediaHandlerBase* engineWebRtcHandler()
{
    // Serves as the fallback in CallBasePtr::getMediaHandler and as the answer of
    // DevtoolsDriver::defaultMediaHandler.
    return Detail::mediaEngine();
}

// Rendering switches per call id (the engine keeps them for the call, not for one statistics object).
QHash<int, int>& renderingSwitchCounts()
{
    // This is a function-local static created on first use and shared by every CallDebugInfo, so
    // counts survive the destruction of a statistics object; an id never counted reads as 0
    // through value().
    static QHash<int, int> counts;
    return counts;
}

// What the engine reports for the named statistics; the others are counters.
QVariant presetValue(const QString& name)
{
    static const QHash<QString, QVariant> presets{
        {QStringLiteral("sendVidCodecName"), QStringLiteral("VP8")},
        {QStringLiteral("recvVidCodecName"), QStringLiteral("VP8")},
        {QStringLiteral("sendVidCodecSize"), QStringLiteral("640x480")},
        {QStringLiteral("recvVidCodecSize"), QStringLiteral("1280x720")},
        {QStringLiteral("SendAplname"), QStringLiteral("opus")},
        {QStringLiteral("RecvAplname"), QStringLiteral("opus")},
        {QStringLiteral("SendAplfreq"), 48000},
        {QStringLiteral("RecvAplfreq"), 48000},
        {QStringLiteral("SendAchannels"), 2},
        {QStringLiteral("RecvAchannels"), 2},
        {QStringLiteral("NsStatus"), true},
        {QStringLiteral("AgcStatus"), true},
        {QStringLiteral("EcStatus"), true},
        {QStringLiteral("AgcConfigLimiterEnable"), true},
    };
    // Names not in the table yield an invalid QVariant, which init() takes as the cue to compute a
    // counter instead.
    return presets.value(name);
}

bool isEngineMode(const QString& name)
{
    // These five statistics behave as settings rather than readings: once a property of that name
    // exists on the object, init() keeps its value across refreshes.
    return name == QLatin1String("NsModes") || name == QLatin1String("AgcStatusMode") || name == QLatin1String("EcModes")
        || name == QLatin1String("TransientSuppression") || name == QLatin1String("MicVolume");
}

} // namespace

MediaHandlerBase* CallBasePtr::getMediaHandler() const
{
    // The given flag wins even when the given handler is null, so a test can make a call report no
    // handler; only calls never given one fall back to the engine's handler.
    return m_mediaHandlerGiven ? m_mediaHandler.data() : engineWebRtcHandler();
}

namespace WebRTC {

CallDebugInfo::CallDebugInfo(Orbic::MediaEngine::Call call, QObject* parent)
    : QObject(parent)
    , m_call(call)
{
    // Statistics are read once at construction; with no live call only lastError is set and no
    // properties are created.
    init();
}

CallDebugInfo::~CallDebugInfo() = default;

QStringList CallDebugInfo::statisticNames()
{
    // Order matters: a statistic's position i is part of its counter value in init(), so inserting
    // a name shifts the value of every later counter.
    static const QStringList names{
        QStringLiteral("sendVidCodecName"),
        QStringLiteral("sendVidCodecSize"),
        QStringLiteral("sendVidCodecType"),
        QStringLiteral("sendVidCodecMaxFramerate"),
        QStringLiteral("sendVidCodecMinBitrate"),
        QStringLiteral("sendVidCodecStartBitrate"),
        QStringLiteral("sendVidCodecTargetBitrate"),
        QStringLiteral("sendVidCodecMaxBitrate"),
        QStringLiteral("vidCodecTargetBitrate"),
        QStringLiteral("sentVidKeyFrames"),
        QStringLiteral("sentVidDeltaFrames"),
        QStringLiteral("vidSendDelayAvg"),
        QStringLiteral("vidSendDelayMax"),
        QStringLiteral("recvVidCodecName"),
        QStringLiteral("recvVidCodecSize"),
        QStringLiteral("recvVidCodecType"),
        QStringLiteral("recvVidCodecMaxFramerate"),
        QStringLiteral("recvVidCodecMinBitrate"),
        QStringLiteral("recvVidCodecStartBitrate"),
        QStringLiteral("recvVidCodecTargetBitrate"),
        QStringLiteral("recvVidCodecMaxBitrate"),
        QStringLiteral("recvVidKeyFrames"),
        QStringLiteral("recvVidDeltaFrames"),
        QStringLiteral("receiveSideDelayMs"),
        QStringLiteral("recvVidDelayDiscarded"),
        QStringLiteral("recvVidDiscarded"),
        QStringLiteral("NsStatus"),
        QStringLiteral("NsModes"),
        QStringLiteral("AgcStatus"),
        QStringLiteral("AgcStatusMode"),
        QStringLiteral("AgcConfigTargetLevel"),
        QStringLiteral("AgcConfigDigitalComprGainDB"),
        QStringLiteral("AgcConfigLimiterEnable"),
        QStringLiteral("EcStatus"),
        QStringLiteral("EcModes"),
        QStringLiteral("EcMetric"),
        QStringLiteral("ERL"),
        QStringLiteral("ERLE"),
        QStringLiteral("RERL"),
        QStringLiteral("ANLP"),
        QStringLiteral("DelayMedian"),
        QStringLiteral("DelayStd"),
        QStringLiteral("TransientSuppression"),
        QStringLiteral("MicVolume"),
        QStringLiteral("decodeMs"),
        QStringLiteral("decodeMaxMs"),
        QStringLiteral("decodeCurDelay"),
        QStringLiteral("decodeTarDelay"),
        QStringLiteral("decodeJitBufMs"),
        QStringLiteral("decodeMinPlayDelay"),
        QStringLiteral("decodeRenderDelay"),
        QStringLiteral("SendApltype"),
        QStringLiteral("SendAplname"),
        QStringLiteral("SendAplfreq"),
        QStringLiteral("SendApacsize"),
        QStringLiteral("SendAchannels"),
        QStringLiteral("SendArate"),
        QStringLiteral("RecvApltype"),
        QStringLiteral("RecvAplname"),
        QStringLiteral("RecvAplfreq"),
        QStringLiteral("RecvApacsize"),
        QStringLiteral("RecvAchannels"),
        QStringLiteral("RecvArate"),
        QStringLiteral("recvFrameRate"),
        QStringLiteral("recvBitRate"),
        QStringLiteral("outFrameRate"),
        QStringLiteral("outBitRate")
    };
    return names;
}

void CallDebugInfo::init()
{
    // A null call, Disconnected and NotInACall all count as no call; the check comes before the
    // refresh count is incremented, so a refused read does not advance the pass number.
    if (!m_call || m_call->getCallState() == CallBasePtr::Disconnected || m_call->getCallState() == CallBasePtr::NotInACall) {
        setLastError(QStringLiteral("No active call to read statistics from"));
        return;
    }
    // The pass number is added into every counter, so each successful refresh raises every counter
    // by one.
    ++m_refreshCount;
    const QStringList names = statisticNames();
    for (int i = 0; i < names.size(); ++i) {
        const QString& name = names.at(i);
        // property() returns an invalid QVariant for a dynamic property never set, so engine modes
        // are filled on the first pass and left alone afterwards.
        if (isEngineMode(name) && property(name.toLatin1().constData()).isValid())
            continue; // the engine keeps what was set
        QVariant value = presetValue(name);
        if (!value.isValid())
            value = (i + 1) * 10 + m_call->getCallId() + m_refreshCount;
        // A name that is not a declared Q_PROPERTY becomes a dynamic property; the Latin-1
        // conversion is needed because Qt property names are byte strings.
        setProperty(name.toLatin1().constData(), value);
    }
    // A successful read clears any earlier error; setLastError signals only when the text actually
    // changes.
    setLastError(QString());
    // Emitted once, after every property is set, so listeners never see a partial set.
    emit statisticsChanged();
    LATTIX_LOG(0, "AppLogger") << "Call statistics read, call " << m_call->getCallId() << ", pass " << m_refreshCount;
}

void CallDebugInfo::switchRendering()
{
    // A true value means software rendering, as the log line below reports.
    m_renderingSwitched = !m_renderingSwitched;
    // Without a call the toggle and signal still happen, but nothing is counted.
    if (m_call)
        ++renderingSwitchCounts()[m_call->getCallId()];
    LATTIX_LOG(1, "AppLogger") << "Rendering switched to " << (m_renderingSwitched ? "software" : "hardware");
    emit renderingSwitchedChanged();
}

void CallDebugInfo::setLastError(const QString& error)
{
    // An unchanged text emits nothing, so the clearing done on every successful refresh stays
    // silent after the first one.
    if (m_lastError == error)
        return;
    m_lastError = error;
    emit lastErrorChanged();
}

} // namespace WebRTC
} // namespace MediaEngine

namespace Testing {

void DevtoolsDriver::setMediaHandler(const Orbic::MediaEngine::Call& call, Orbic::MediaEngine::MediaHandlerBase* handler)
{
    if (!call)
        return;
    // Both fields are set so that getMediaHandler uses exactly this handler from now on, even a
    // null one; a null call is ignored.
    call->m_mediaHandler = handler;
    call->m_mediaHandlerGiven = true;
}

void DevtoolsDriver::setCallState(const Orbic::MediaEngine::Call& call, int state)
{
    if (call)
        call->setCallState(Orbic::MediaEngine::CallBasePtr::CallState(state));
}

Orbic::MediaEngine::MediaHandlerBase* DevtoolsDriver::defaultMediaHandler()
{
    return MediaEngine::engineWebRtcHandler();
}

void DevtoolsDriver::setLastError(Orbic::MediaEngine::WebRTC::CallDebugInfo* info, const QString& error)
{
    if (info)
        info->setLastError(error);
}

int DevtoolsDriver::renderingSwitches(const Orbic::MediaEngine::Call& call)
{
    // A call never switched reads 0 through value(), and so does a null call.
    return call ? MediaEngine::renderingSwitchCounts().value(call->getCallId()) : 0;
}

} // namespace Testing
} // namespace Orbic
