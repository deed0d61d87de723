/*
 * Lists ring signals for a selection box: two fixed entries, then the ring signals loaded by
 * RingSignalHelper, with display text and file kept in two parallel lists indexed by row.
 */
#include "ringer_model.h"

#include "Utils/Settings/Helpers/ring_signal_helper.h"

namespace Models {

RingerModel::RingerModel(QObject* parent)
    : QAbstractListModel(parent)
{
    m_texts << tr("Select other...") << tr("Use default ring signal");
    // Empty files for the two fixed entries keep both lists the same length, so one row index fits
    // either list.
    m_files << QString() << QString();
    QList<Utils::Settings::Helpers::RingSignal> ringSignals;
    Utils::Settings::Helpers::RingSignalHelper::loadRingSignals(ringSignals);
    for (const Utils::Settings::Helpers::RingSignal& signal : qAsConst(ringSignals)) {
        m_texts << signal.description;
        m_files << signal.file;
    }
}

RingerModel::~RingerModel() = default;

int RingerModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_texts.size();
}

QVariant RingerModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_texts.size())
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_texts.at(index.row());
    if (role == Qt::UserRole)
        return m_files.at(index.row());
    return QVariant();
}

} // namespace Models
