#pragma once
// The busy veil: covers its parent, black at 30 %, with a spinner in a white box at its centre.
// Pages stack it over their content while their controller is loading.
#include <QWidget>

class LoadingWaitingDetail : public QWidget {
    Q_OBJECT
public:
    explicit LoadingWaitingDetail(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
};
