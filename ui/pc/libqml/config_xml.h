#pragma once

// The core configuration switches the QML scenes bind to (presence, call transfer buttons, the banner and the
// like), as read-only properties. This is the interface; the signed-in session's implementation takes a snapshot
// of the configuration when it is made, and only the banner's address and readiness change afterwards.

#include <QObject>
#include <QString>

namespace QML {

class ConfigXML : public QObject
{
    Q_OBJECT

    Q_PROPERTY(bool playingFileIntoCall READ playingFileIntoCall CONSTANT)
    Q_PROPERTY(int callTransferType READ callTransferType CONSTANT)
    Q_PROPERTY(bool offlineMsgIndicatorEnabled READ offlineMsgIndicatorEnabled CONSTANT)
    Q_PROPERTY(bool conferenceBridgeAutoDetect READ conferenceBridgeAutoDetect CONSTANT)
    Q_PROPERTY(bool roomsUseRVZ READ roomsUseRVZ CONSTANT)
    Q_PROPERTY(bool conferenceModeratorControls READ conferenceModeratorControls CONSTANT)
    Q_PROPERTY(bool presenceEnabled READ presenceEnabled CONSTANT)
    Q_PROPERTY(bool locationEnabled READ locationEnabled CONSTANT)
    Q_PROPERTY(bool projectRoomsEnabled READ projectRoomsEnabled CONSTANT)
    Q_PROPERTY(bool voiceMailEnabled READ voiceMailEnabled CONSTANT)
    Q_PROPERTY(bool visualVoiceMailEnabled READ visualVoiceMailEnabled CONSTANT)
    Q_PROPERTY(bool bannerEnabled READ bannerEnabled NOTIFY bannerEnabledChanged)
    Q_PROPERTY(QString bannerUrl READ bannerUrl NOTIFY bannerUrlChanged)
    Q_PROPERTY(int bannerHeight READ bannerHeight CONSTANT)
    Q_PROPERTY(bool loginTokenRequired READ loginTokenRequired CONSTANT)
    Q_PROPERTY(bool chatEnabled READ chatEnabled CONSTANT)
    Q_PROPERTY(bool isVexaOnly READ isVexaOnly CONSTANT)
    Q_PROPERTY(bool chatImSyncEnabled READ chatImSyncEnabled CONSTANT)

public:
    // Which call transfer buttons the call views offer.
    enum CallTransferType { NoCT = 0, TalkFirstCT = 1, BlindCT = 2, FullCT = 3 };
    Q_ENUM(CallTransferType)

    explicit ConfigXML(QObject* parent = nullptr);
    ~ConfigXML() override;

    // Asks the services interface for a login token; the banner address is resolved again when it arrives.
    Q_INVOKABLE virtual void fetchToken() = 0;

    virtual bool playingFileIntoCall() const = 0;
    virtual bool offlineMsgIndicatorEnabled() const = 0;
    virtual bool conferenceBridgeAutoDetect() const = 0;
    virtual bool roomsUseRVZ() const = 0;
    virtual bool conferenceModeratorControls() const = 0;
    virtual int callTransferType() const = 0;
    virtual bool presenceEnabled() const = 0;
    virtual bool locationEnabled() const = 0;
    virtual bool projectRoomsEnabled() const = 0;
    virtual bool voiceMailEnabled() const = 0;
    virtual bool visualVoiceMailEnabled() const = 0;
    virtual bool bannerEnabled() const = 0;
    virtual QString bannerUrl() const = 0;
    virtual int bannerHeight() const = 0;
    virtual bool loginTokenRequired() const = 0;
    virtual bool chatEnabled() const = 0;
    virtual bool isVexaOnly() const = 0;
    virtual bool chatImSyncEnabled() const = 0;

    // The transfer kind a configured text names: "talk-first", "blind" or "full" (exactly so), else NoCT.
    static QML::ConfigXML::CallTransferType callTransferTypeFromText(const QString& text);

signals:
    void bannerEnabledChanged();
    void bannerUrlChanged();
};

} // namespace QML
