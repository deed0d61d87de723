#pragma once

#include <QAbstractListModel>
#include <QStringList>

namespace Models {

// The ring signals as a list: "Select other...", "Use default ring signal", then the built-in ring signals as the
// resource names them. Display role: the text; Qt::UserRole: the file. Filled once, never changes.
class RingerModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit RingerModel(QObject* parent);
    ~RingerModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QStringList m_texts;
    QStringList m_files;
};

} // namespace Models
