#pragma once

#include <QObject>

// Lets the lists of the main window tell each other that another list took the keyboard focus (the main window
// offers it to its scene as `focusHelper`).
class FocusHelper : public QObject
{
    Q_OBJECT

public:
    explicit FocusHelper(QObject* parent = nullptr);
    ~FocusHelper() override;

    // The active-communications row took the focus.
    Q_INVOKABLE void activeCommsItemSelected();

signals:
    void focusItemChanged();
};
