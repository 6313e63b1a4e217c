#pragma once
// The full-page waiting veil of a screen body, shown exactly while a loading flag is set: it
// covers the body and takes the pointer, and the panes under it refuse keys, so nothing acts.
#include "platform/rx.h"

#include <QList>
#include <QObject>
#include <QPointer>

class LoadingWaitingDetail;
class QWidget;

class WaitingVeil : public QObject {
    Q_OBJECT
public:
    WaitingVeil(QWidget* body, QList<QWidget*> panes, const qb::RxRead<bool>* loading);
    // Shown while any of the flags is set (a null flag counts as unset).
    WaitingVeil(QWidget* body, QList<QWidget*> panes, QList<const qb::RxRead<bool>*> loading);
    // The veil, or nullptr while none is shown.
    LoadingWaitingDetail* veil() const;

private:
    void update();
    QWidget* body_;
    QList<QPointer<QWidget>> panes_;
    QList<const qb::RxRead<bool>*> loading_;
    QPointer<LoadingWaitingDetail> veil_;
};
