/*
 * Implements a list model of presence rules, plus the handler that reads and writes them through
 * the "presenceRules" call service. PresenceRulesHandler owns the model and a ServiceFields
 * channel. Each rule is a PresenceRulesData object for one presence state, carrying an action and
 * a parameter. A transaction moves the handler from GetPending or SetPending to GetDone, SetDone
 * or Failed. Reading merges the server's rules into the existing objects, and writing validates
 * forwarding numbers before storing the whole list on the server.
 */
#include <Orbic/Models/PresenceRules.h>
#include <Orbic/Services/PresenceRulesHandler.h>
#include <Orbic/Sessions/SessionManagerBase.h>
#include <Orbic/Vexa/VexaCallback.h>

#include "callservices.h"
#include "simulator.h"

namespace Orbic {

namespace Models {

PresenceRules::PresenceRules(QObject* parent)
    : QAbstractListModel(parent)
{
}

PresenceRules::~PresenceRules() = default;

int PresenceRules::rowCount(const QModelIndex& parent) const
{
    // Flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : m_rules.size();
}

QVariant PresenceRules::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rules.size())
        return QVariant();
    // RuleRole hands out the rule object itself, so views can bind to its properties. DisplayRole
    // gives only the state number.
    if (role == RuleRole)
        return QVariant::fromValue(static_cast<QObject*>(m_rules.at(index.row())));
    if (role == Qt::DisplayRole)
        return m_rules.at(index.row())->state();
    return QVariant();
}

void PresenceRules::reset(const QList<Services::PresenceRulesData*>& rules)
{
    // The model takes ownership of the new list. Old rules missing from it are deleted only after
    // endResetModel, so views never see a deleted object during the reset.
    beginResetModel();
    const QList<Services::PresenceRulesData*> old = m_rules;
    m_rules = rules;
    endResetModel();
    for (Services::PresenceRulesData* rule : old) {
        if (!m_rules.contains(rule))
            rule->deleteLater();
    }
}

} // namespace Models

namespace Services {

namespace {
const QString KService = QStringLiteral("presenceRules");
// The order in which resetModel creates the default rules, one rule per state.
const QList<int> KStates = {12, 7, 19, 2};
} // namespace

PresenceRulesData::PresenceRulesData(int state, QObject* parent)
    : QObject(parent)
    , m_state(state)
{
}

PresenceRulesData::~PresenceRulesData() = default;

PresenceRulesHandler::PresenceRulesHandler(const Sessions::SessionManagerBase* session, QObject* parent)
    : QObject(parent)
    , m_model(new Models::PresenceRules(this))
{
    auto* writable = const_cast<Sessions::SessionManagerBase*>(session);
    m_fields = new Detail::ServiceFields(KService, writable, this);
    // A transaction the session left unanswered has failed.
    connect(m_fields, &Detail::ServiceFields::doneChanged, this, [this](bool done) {
        // A done of false, or a done that arrives while idle or already finished, leaves the state
        // alone.
        if (done && (m_state == SetPending || m_state == GetPending))
            setState(Failed);
    });
}

PresenceRulesHandler::~PresenceRulesHandler() = default;

void PresenceRulesHandler::setState(TransactionState state)
{
    // Setting the same state again does not re-emit transactionStateChanged.
    if (m_state == state)
        return;
    m_state = state;
    emit transactionStateChanged();
}

void PresenceRulesHandler::resetModel()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Services::PresenceRulesHandler::resetModel"));
    QList<PresenceRulesData*> rules;
    // Fresh objects with the default action and param replace every existing rule, and the model's
    // reset deletes the old ones.
    for (int state : KStates)
        rules << new PresenceRulesData(state, m_model);
    m_model->reset(rules);
}

void PresenceRulesHandler::requestPresenceRules()
{
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Services::PresenceRulesHandler::requestPresenceRules"));
    setState(GetPending);
    // The reply can arrive after this handler is destroyed; the guarded pointer then turns the
    // callback into a no-op.
    QPointer<PresenceRulesHandler> self(this);
    // A read passes no validation step.
    m_fields->submit(QStringLiteral("requestPresenceRules"), nullptr, [self](bool success, const Detail::Failure&) {
        if (!self)
            return;
        if (!success) {
            self->setState(Failed);
            return;
        }
        // The server's rules go into the rule objects of their states (new objects for states not there yet).
        const QVariantList entries = self->m_fields->serverValues().value(QStringLiteral("rules")).toList();
        // Works on a copy of the model's list; the model is reset only when new objects were
        // appended.
        QList<PresenceRulesData*> rules = self->m_model->list();
        bool added = false;
        for (const QVariant& value : entries) {
            const QVariantMap entry = value.toMap();
            // An entry without a state key reads as state 0.
            const int state = entry.value(QStringLiteral("state")).toInt();
            PresenceRulesData* rule = nullptr;
            // There is no break, so if two rules share a state, the last one receives the values.
            for (PresenceRulesData* candidate : qAsConst(rules)) {
                if (candidate->state() == state)
                    rule = candidate;
            }
            if (!rule) {
                rule = new PresenceRulesData(state, self->m_model);
                rules << rule;
                added = true;
            }
            rule->setAction(PresenceRulesData::PresenceAction(entry.value(QStringLiteral("action")).toInt()));
            rule->setParam(entry.value(QStringLiteral("param")).toString());
        }
        // When only existing rules were updated, the model is not reset and the same objects keep
        // their rows.
        if (added)
            self->m_model->reset(rules);
        self->setState(GetDone);
    });
}

void PresenceRulesHandler::setPresenceRules()
{
    QVariantList entries;
    // Takes a snapshot of all rules now, so later edits to the model don't change this submission.
    for (PresenceRulesData* rule : m_model->list()) {
        QVariantMap entry;
        entry.insert(QStringLiteral("state"), rule->state());
        entry.insert(QStringLiteral("action"), int(rule->action()));
        entry.insert(QStringLiteral("param"), rule->param());
        entries << entry;
    }
    Detail::Simulator::instance().record(QStringLiteral("Orbic::Services::PresenceRulesHandler::setPresenceRules"),
                                         {entries});
    setState(SetPending);
    // The validation lambda and the reply callback may run after the channel or this handler is
    // gone, so both hold guarded pointers.
    QPointer<Detail::ServiceFields> fields(m_fields);
    QPointer<PresenceRulesHandler> self(this);
    m_fields->submit(
        QStringLiteral("setPresenceRules"),
        [fields, entries](Detail::Failure& failure) {
            Detail::CallServicesServer* server = fields ? fields->server() : nullptr;
            // Without a server, the request fails as a network error before anything is written.
            if (!server) {
                failure.kind = Vexa::VexaCallback::NetworkError;
                return false;
            }
            // Every entry is checked before the single setValue call. One bad forwarding number
            // therefore rejects the whole list, and the server keeps its previous rules.
            for (const QVariant& value : entries) {
                const QVariantMap entry = value.toMap();
                const QString number = entry.value(QStringLiteral("param")).toString();
                if (entry.value(QStringLiteral("action")).toInt() == PresenceRulesData::ForwardTo
                    && !Detail::isDiallableNumber(number)) {
                    failure.kind = Vexa::VexaCallback::ServerError;
                    failure.code = 400;
                    failure.description = QStringLiteral("Invalid phone number");
                    return false;
                }
            }
            server->setValue(KService, QStringLiteral("rules"), entries);
            return true;
        },
        [self](bool success, const Detail::Failure&) {
            // A successful submission maps to SetDone; anything else maps to Failed.
            if (self)
                self->setState(success ? SetDone : Failed);
        });
}

} // namespace Services
} // namespace Orbic
