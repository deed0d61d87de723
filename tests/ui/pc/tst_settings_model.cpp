#include <harness/test_case.h>

#include "Utils/Settings/settings_model.h"

#include <QAbstractItemModelTester>

class TestSettingsModel : public Harness::TestCase
{
    Q_OBJECT

private slots:
    void signedOutPages()
    {
        Utils::Settings::SettingsModel model(nullptr, nullptr);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 0);
        model.createPages(nullptr);
        QCOMPARE(model.rowCount(), 3);
        QList<int> pages;
        for (int row = 0; row < model.rowCount(); ++row)
            pages.append(model.data(model.index(row), Utils::Settings::SettingsModel::PageTypeRole).toInt());
        QCOMPARE(pages, (QList<int>{0, 6, 7}));
        model.createPages(nullptr);
        QCOMPARE(model.rowCount(), 3);
    }
};

HARNESS_TEST_MAIN(TestSettingsModel)
#include "tst_settings_model.moc"
