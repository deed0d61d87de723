#pragma once

#include <Orbic/Actions/Source.h>

#include <QList>
#include <QPointer>
#include <QString>

namespace Orbic {
namespace Configuration {
class Config;
}
namespace Contacts {
class IContact;
}
namespace Controllers {
class CommunicationSession;
}

namespace Actions {

// A source made of several sources (the selected rows of a list); destroyed sources drop out of it. With one
// source it offers that source's actions; with several, the actions that make sense for all of them together
// (the composites below say which).
class SourceComposite : public Source
{
    Q_OBJECT

public:
    explicit SourceComposite(QObject* parent);
    ~SourceComposite() override;

    QList<Orbic::Actions::Source*> getSources() const;
    // The sources that are communication sessions.
    QList<Orbic::Controllers::CommunicationSession*> getCommunicationSessions() const;
    // The contacts of the sources: the sources that are contacts, the contacts of history entries and of
    // communication sessions; each once.
    QList<Orbic::Contacts::IContact*> getContacts() const;
    // With `notify`, actionsChanged() follows a change.
    void addSource(Orbic::Actions::Source* source, bool notify);
    void removeSource(Orbic::Actions::Source* source, bool notify);
    // Each change is announced once at the end.
    void addSources(const QList<Orbic::Actions::Source*>& sources);
    void removeSources(const QList<Orbic::Actions::Source*>& sources);
    void reset();

    QList<Orbic::Actions::ActionData> getActions() const override;
    bool supportsIntersectedActions() const override;

signals:
    void sourceDestroyed();

protected:
    // The actions of several sources: those every source offers, minus the ones that need a single source, with
    // an action enabled where it is enabled for every source.
    virtual QList<Orbic::Actions::ActionData> getActionsOfSeveral() const;
    // Actions that make sense for one source only (a profile, copying a number).
    static bool needsSingleSource(Orbic::Actions::Action::Id id);

private:
    void onSourceDestroyed(QObject* source);

    QList<Orbic::Actions::Source*> m_sources;
};

// The selected contacts or history entries of a list (source type 5). Several of them together can be chatted
// with, called (a conference), e-mailed, and made favourites or no longer favourites.
class ContactSourceComposite : public SourceComposite
{
    Q_OBJECT

public:
    ContactSourceComposite(const Orbic::Configuration::Config* config, QObject* parent);
    ~ContactSourceComposite() override;

    int getSourceType() const override;

protected:
    QList<Orbic::Actions::ActionData> getActionsOfSeveral() const override;

private:
    const Orbic::Configuration::Config* m_config;
};

// The selected active communications (source type 6). Several of them together can be ended (their calls or
// their chats), joined into a conference (two calls or more) or transferred one to the other (two calls).
class ActiveCommsSourceComposite : public SourceComposite
{
    Q_OBJECT

public:
    ActiveCommsSourceComposite(const Orbic::Configuration::Config* config, QString ownContactIdText, QObject* parent);
    ~ActiveCommsSourceComposite() override;

    int getSourceType() const override;
    QString getOwnContactIdText() const { return m_ownContactIdText; }

protected:
    QList<Orbic::Actions::ActionData> getActionsOfSeveral() const override;

private:
    QString m_ownContactIdText;
};

// Selected contacts together with selected active communications: the contacts can be brought into the
// communications (a chat, a call or a video call with them), and the calls joined into a conference.
class MixedSourceComposite : public SourceComposite
{
    Q_OBJECT

public:
    MixedSourceComposite(const Orbic::Configuration::Config* config, Orbic::Actions::SourceComposite* contacts,
                         Orbic::Actions::SourceComposite* activeComms, QObject* parent);
    ~MixedSourceComposite() override;

    int getSourceType() const override;
    QList<Orbic::Actions::ActionData> getActions() const override;
    Orbic::Actions::SourceComposite* getContactComposite() const { return m_contacts.data(); }
    Orbic::Actions::SourceComposite* getActiveCommsComposite() const { return m_activeComms.data(); }

private:
    QPointer<Orbic::Actions::SourceComposite> m_contacts;
    QPointer<Orbic::Actions::SourceComposite> m_activeComms;
};

} // namespace Actions
} // namespace Orbic
