#pragma once
// The body of the "Alert!" removal questions: the alert-delete picture, the question and what is
// to be removed in a light grey rounded box, one line each (the first bold).
#include <QList>
#include <QPair>
#include <QString>

class QWidget;

// `lines` are (text, objectName) pairs; `name` prefixes the parts' objectNames ("…Icon",
// "…Question", "…Box").
QWidget* removalQuestion(const QString& name, const QString& question, const QList<QPair<QString, QString>>& lines);
