#pragma once

#include "libqml/window/qml_window.h"

#include <QPointer>

namespace QML {

// The end-user agreement: the text and "I Agree" (the first press scrolls to the end, the second accepts) or
// "Cancel" (after a confirmation). However it closes, it reports once whether the agreement was accepted.
class EulaDialog : public Window
{
    Q_OBJECT
    Q_PROPERTY(QString productName READ productName CONSTANT)

public:
    // The one agreement window, made on first use.
    static EulaDialog* instance();
    ~EulaDialog() override;

    QString productName() const;
    bool isAccepted() const { return m_accepted; }

    QSize minimumWindowSize() const override;
    bool handleClose() override;

signals:
    void licenceAccepted(bool isAccepted);

public slots:
    void onCloseClicked();
    void onLicenceAccepted();

private:
    EulaDialog();

    static QPointer<EulaDialog> s_instance;
    bool m_accepted = false;
};

} // namespace QML
