#pragma once

#include <QSortFilterProxyModel>

namespace Orbic {
namespace Models {

// The contacts of a flat contact model (the contact in role 320) that match a search text: the text is taken
// literally (a "+", "(" or "*" is just that character) and found, without case, in the contact's names, chat and
// e-mail addresses or numbers; a text of digits and the signs numbers are written with also finds a number by its
// digits. An empty text lets every contact through.
class SearchFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    // `localSearch`: the model searches the user's own contacts (else directory results).
    SearchFilter(QAbstractItemModel* source, bool localSearch, QObject* parent = nullptr);
    ~SearchFilter() override;

    QString searchText() const { return m_text; }
    bool isLocalSearch() const { return m_localSearch; }

public slots:
    // The search text (taken literally, see above).
    void setFilterRegExp(const QString& text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool m_localSearch;
    QString m_text;
    QString m_digits; // the text's digits when it reads as a number, else empty
};

} // namespace Models
} // namespace Orbic
