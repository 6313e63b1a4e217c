#pragma once
// The confirmation of a stage action on the proposal and commission pages: a centred heading
// over the revise picture, the question and its note, "Cancel" (closes it, nothing else) and the
// step's button, which closes the dialog and runs the step. The page under it is the step's to
// leave, once the server has taken the step: a refusal leaves it as it was.
#include <QString>

class QWidget;

#include <functional>
#include <optional>

namespace stageconfirm {

struct Question {
    QString heading;
    QString question;
    std::optional<QString> desc;
    QString yes;
};

// The note the proposal and commission questions carry.
QString completedNote();

// Opens the dialog over the current page; returns the dialog's route id.
int open(const Question& q, std::function<void()> onYes);

// Closes the stage's page `page` (0: none) once its step is taken.
void leavePage(int page);

// The "Submit" of a stage: red and pressable while `active`, else grey and inert.
QWidget* submitButton(bool active, std::function<void()> onPressed, const QString& objectName);
// Takes a redrawn area's old body out of the tree at once and deletes it later.
void dropBody(QWidget*& body);

}  // namespace stageconfirm
