/*
 * Gathers the media statistics of one WebRTC call into a flat set of QVariant properties for a
 * debug view. The object holds a Call handle, so the call object is not deleted while this object
 * lives, even after the call has ended. Every statistic and refreshCount share the single
 * statisticsChanged signal, so one refresh updates all bindings at once. A write through a MEMBER
 * property sets the field and emits statisticsChanged when the value changes. Errors and the
 * rendering flag each have their own signal.
 */
#pragma once

// Generated from the list of statistics the call debug window shows; every value is a QVariant.

#include <Orbic/MediaEngine/Call.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace Orbic {
namespace Testing {
// The friend test driver can reach the call handle and every private field directly.
class DevtoolsDriver;
}
namespace MediaEngine {
namespace WebRTC {

// The media statistics of one WebRTC call, read when init() runs (at construction and on request). The mode
// values (NsModes, AgcStatusMode, EcModes, TransientSuppression) and the microphone level are writable and go to
// the engine at once.
class CallDebugInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString lastError READ lastError NOTIFY lastErrorChanged)
    Q_PROPERTY(int refreshCount READ refreshCount NOTIFY statisticsChanged)
    Q_PROPERTY(bool renderingSwitched READ renderingSwitched NOTIFY renderingSwitchedChanged)
    Q_PROPERTY(QVariant sendVidCodecName MEMBER m_sendVidCodecName NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant sendVidCodecSize MEMBER m_sendVidCodecSize NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant sendVidCodecType MEMBER m_sendVidCodecType NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant sendVidCodecMaxFramerate MEMBER m_sendVidCodecMaxFramerate NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant sendVidCodecMinBitrate MEMBER m_sendVidCodecMinBitrate NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant sendVidCodecStartBitrate MEMBER m_sendVidCodecStartBitrate NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant sendVidCodecTargetBitrate MEMBER m_sendVidCodecTargetBitrate NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant sendVidCodecMaxBitrate MEMBER m_sendVidCodecMaxBitrate NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant vidCodecTargetBitrate MEMBER m_vidCodecTargetBitrate NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant sentVidKeyFrames MEMBER m_sentVidKeyFrames NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant sentVidDeltaFrames MEMBER m_sentVidDeltaFrames NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant vidSendDelayAvg MEMBER m_vidSendDelayAvg NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant vidSendDelayMax MEMBER m_vidSendDelayMax NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant recvVidCodecName MEMBER m_recvVidCodecName NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant recvVidCodecSize MEMBER m_recvVidCodecSize NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant recvVidCodecType MEMBER m_recvVidCodecType NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant recvVidCodecMaxFramerate MEMBER m_recvVidCodecMaxFramerate NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant recvVidCodecMinBitrate MEMBER m_recvVidCodecMinBitrate NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant recvVidCodecStartBitrate MEMBER m_recvVidCodecStartBitrate NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant recvVidCodecTargetBitrate MEMBER m_recvVidCodecTargetBitrate NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant recvVidCodecMaxBitrate MEMBER m_recvVidCodecMaxBitrate NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant recvVidKeyFrames MEMBER m_recvVidKeyFrames NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant recvVidDeltaFrames MEMBER m_recvVidDeltaFrames NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant receiveSideDelayMs MEMBER m_receiveSideDelayMs NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant recvVidDelayDiscarded MEMBER m_recvVidDelayDiscarded NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant recvVidDiscarded MEMBER m_recvVidDiscarded NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant NsStatus MEMBER m_NsStatus NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant NsModes MEMBER m_NsModes NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant AgcStatus MEMBER m_AgcStatus NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant AgcStatusMode MEMBER m_AgcStatusMode NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant AgcConfigTargetLevel MEMBER m_AgcConfigTargetLevel NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant AgcConfigDigitalComprGainDB MEMBER m_AgcConfigDigitalComprGainDB NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant AgcConfigLimiterEnable MEMBER m_AgcConfigLimiterEnable NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant EcStatus MEMBER m_EcStatus NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant EcModes MEMBER m_EcModes NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant EcMetric MEMBER m_EcMetric NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant ERL MEMBER m_ERL NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant ERLE MEMBER m_ERLE NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant RERL MEMBER m_RERL NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant ANLP MEMBER m_ANLP NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant DelayMedian MEMBER m_DelayMedian NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant DelayStd MEMBER m_DelayStd NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant TransientSuppression MEMBER m_TransientSuppression NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant MicVolume MEMBER m_MicVolume NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant decodeMs MEMBER m_decodeMs NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant decodeMaxMs MEMBER m_decodeMaxMs NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant decodeCurDelay MEMBER m_decodeCurDelay NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant decodeTarDelay MEMBER m_decodeTarDelay NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant decodeJitBufMs MEMBER m_decodeJitBufMs NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant decodeMinPlayDelay MEMBER m_decodeMinPlayDelay NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant decodeRenderDelay MEMBER m_decodeRenderDelay NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant SendApltype MEMBER m_SendApltype NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant SendAplname MEMBER m_SendAplname NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant SendAplfreq MEMBER m_SendAplfreq NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant SendApacsize MEMBER m_SendApacsize NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant SendAchannels MEMBER m_SendAchannels NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant SendArate MEMBER m_SendArate NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant RecvApltype MEMBER m_RecvApltype NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant RecvAplname MEMBER m_RecvAplname NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant RecvAplfreq MEMBER m_RecvAplfreq NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant RecvApacsize MEMBER m_RecvApacsize NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant RecvAchannels MEMBER m_RecvAchannels NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant RecvArate MEMBER m_RecvArate NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant recvFrameRate MEMBER m_recvFrameRate NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant recvBitRate MEMBER m_recvBitRate NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant outFrameRate MEMBER m_outFrameRate NOTIFY statisticsChanged)
    Q_PROPERTY(QVariant outBitRate MEMBER m_outBitRate NOTIFY statisticsChanged)

public:
    // Takes the handle by value; keeping this copy holds a reference on the call until this object
    // is destroyed.
    CallDebugInfo(Orbic::MediaEngine::Call call, QObject* parent = nullptr);
    // Destruction releases the handle; if it was the last one, the call object is deleted
    // afterwards.
    ~CallDebugInfo() override;

    // Empty until setLastError stores a message.
    QString lastError() const { return m_lastError; }
    // Notified by statisticsChanged, so bindings see it move together with the values.
    int refreshCount() const { return m_refreshCount; }
    // Reported through renderingSwitchedChanged, not statisticsChanged.
    bool renderingSwitched() const { return m_renderingSwitched; }
    // The names of the statistics this object offers.
    static QStringList statisticNames();

public slots:
    // Reads the statistics again; a call that has ended sets lastError and keeps the last values.
    void init();
    // Swaps the engine's rendering path (hardware and software) for the call's video.
    void switchRendering();

signals:
    // Shared by every statistic property, so a change to any one of them makes all bindings
    // re-read.
    void statisticsChanged();
    void lastErrorChanged();
    void renderingSwitchedChanged();

private:
    friend class Orbic::Testing::DevtoolsDriver;
    // Stores the message behind lastError; lastErrorChanged is that property's notifier.
    void setLastError(const QString& error);

    // Kept for the object's whole life, so init() can still reach a call that has ended and report
    // it.
    Orbic::MediaEngine::Call m_call;
    QString m_lastError;
    // Zero before the first refresh.
    int m_refreshCount = 0;
    bool m_renderingSwitched = false;
    // Codec settings of the sent video: name, size, type, maximum frame rate and the min, start,
    // target and max bitrates. A default QVariant is invalid, so a value never read shows as
    // invalid rather than zero.
    QVariant m_sendVidCodecName;
    QVariant m_sendVidCodecSize;
    QVariant m_sendVidCodecType;
    QVariant m_sendVidCodecMaxFramerate;
    QVariant m_sendVidCodecMinBitrate;
    QVariant m_sendVidCodecStartBitrate;
    QVariant m_sendVidCodecTargetBitrate;
    QVariant m_sendVidCodecMaxBitrate;
    // A target bitrate held apart from both sides' own target figures.
    QVariant m_vidCodecTargetBitrate;
    // Counts of key and delta frames sent.
    QVariant m_sentVidKeyFrames;
    QVariant m_sentVidDeltaFrames;
    // Average and maximum delay on the sending side.
    QVariant m_vidSendDelayAvg;
    QVariant m_vidSendDelayMax;
    // Codec settings of the received video, mirroring the send group field for field in the same
    // order.
    QVariant m_recvVidCodecName;
    QVariant m_recvVidCodecSize;
    QVariant m_recvVidCodecType;
    QVariant m_recvVidCodecMaxFramerate;
    QVariant m_recvVidCodecMinBitrate;
    QVariant m_recvVidCodecStartBitrate;
    QVariant m_recvVidCodecTargetBitrate;
    QVariant m_recvVidCodecMaxBitrate;
    // Counts of key and delta frames received.
    QVariant m_recvVidKeyFrames;
    QVariant m_recvVidDeltaFrames;
    // The receive-side delay and the two discard counters.
    QVariant m_receiveSideDelayMs;
    QVariant m_recvVidDelayDiscarded;
    QVariant m_recvVidDiscarded;
    // A status and mode pair: NsModes is among the writable values, while NsStatus is only read
    // back.
    QVariant m_NsStatus;
    QVariant m_NsModes;
    // Agc status and mode, then its three configuration values; only AgcStatusMode is writable.
    QVariant m_AgcStatus;
    QVariant m_AgcStatusMode;
    QVariant m_AgcConfigTargetLevel;
    QVariant m_AgcConfigDigitalComprGainDB;
    QVariant m_AgcConfigLimiterEnable;
    // Ec status, mode and metric, followed by ERL, ERLE, RERL, ANLP, DelayMedian and DelayStd as
    // read; only EcModes is writable.
    QVariant m_EcStatus;
    QVariant m_EcModes;
    QVariant m_EcMetric;
    QVariant m_ERL;
    QVariant m_ERLE;
    QVariant m_RERL;
    QVariant m_ANLP;
    QVariant m_DelayMedian;
    QVariant m_DelayStd;
    // Writable, like the mode values above it.
    QVariant m_TransientSuppression;
    // Holds the level as last read or written; the next init() replaces it with what the engine
    // reports.
    QVariant m_MicVolume;
    // Decoder timings: decode time and its maximum, current and target delay, jitter buffer,
    // minimum playout delay and render delay.
    QVariant m_decodeMs;
    QVariant m_decodeMaxMs;
    QVariant m_decodeCurDelay;
    QVariant m_decodeTarDelay;
    QVariant m_decodeJitBufMs;
    QVariant m_decodeMinPlayDelay;
    QVariant m_decodeRenderDelay;
    // Audio codec fields of the sending side, mirrored by the Recv group below in the same order.
    QVariant m_SendApltype;
    QVariant m_SendAplname;
    QVariant m_SendAplfreq;
    QVariant m_SendApacsize;
    QVariant m_SendAchannels;
    QVariant m_SendArate;
    // Audio codec fields of the receiving side, in the same order as the Send group.
    QVariant m_RecvApltype;
    QVariant m_RecvAplname;
    QVariant m_RecvAplfreq;
    QVariant m_RecvApacsize;
    QVariant m_RecvAchannels;
    QVariant m_RecvArate;
    // Frame rate and bit rate of the incoming and the outgoing stream.
    QVariant m_recvFrameRate;
    QVariant m_recvBitRate;
    QVariant m_outFrameRate;
    QVariant m_outBitRate;
};

} // namespace WebRTC
} // namespace MediaEngine
} // namespace Orbic
