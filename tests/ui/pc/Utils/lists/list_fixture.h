#pragma once

// Fixture lists for the selection handlers: a QStandardItemModel whose rows answer the list contract (role 311 item
// kind, the object in the kind's role); header rows can be neither selected nor dragged.

#include <QAbstractItemModelTester>
#include <QList>
#include <QObject>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QVariant>

#include <memory>

namespace ListFixture {

const int KKindRole = 311;

// The object role of an item kind.
inline int objectRoleOf(int kind)
{
    switch (kind) {
    case 1:
        return 320;
    case 2:
        return 335;
    case 3:
        return 321;
    case 4:
        return 337;
    default:
        return 320;
    }
}

struct Row
{
    int kind;           // 0 header
    QObject* object;    // the row's object (headers may carry one too)
};

class Model
{
public:
    // `itemKind` is the kind of the non-header rows (it decides their object role). A careless model may leave its
    // header rows selectable.
    Model(const QList<Row>& rows, int itemKind, bool selectableHeaders = false)
        : m_itemKind(itemKind)
        , m_selectableHeaders(selectableHeaders)
        , model(new QStandardItemModel)
        , tester(new QAbstractItemModelTester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest))
    {
        for (const Row& row : rows)
            append(row);
    }

    void append(const Row& row)
    {
        auto* item = new QStandardItem(QStringLiteral("row %1").arg(model->rowCount()));
        item->setData(row.kind, KKindRole);
        item->setData(QVariant::fromValue(row.object), objectRoleOf(row.kind == 0 ? m_itemKind : row.kind));
        item->setFlags(row.kind == 0 && !m_selectableHeaders ? Qt::ItemIsEnabled
                                                              : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        model->appendRow(item);
    }

    int m_itemKind;
    bool m_selectableHeaders;
    std::unique_ptr<QStandardItemModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

} // namespace ListFixture
