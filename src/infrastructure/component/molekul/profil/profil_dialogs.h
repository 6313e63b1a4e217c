#pragma once
// The dialogs of the personal-data card. Each edit dialog first waits for a reload of the
// profile, so it opens on the server's current values.
#include <QPointer>
#include <QString>

class ProfileController;
class QWidget;
class TextInputFormatter;

class ProfilDialogs {
public:
    static void editAccount(QPointer<ProfileController> c);
    static void editPhone(QPointer<ProfileController> c);
    static void editDateOfBirth(QPointer<ProfileController> c);
    static void editGender(QPointer<ProfileController> c);
    static void logOutQuestion();
    static void deleteAccountQuestion(QPointer<ProfileController> c);

    // The profile picture: the person placeholder for an empty URL, else the picture cut to a circle.
    static QWidget* picture(const QString& url, int size);

    // The phone input's filter: an edit is kept while the whole text is digits, "+", "-", "(",
    // ")" and white space; any other character empties the field.
    static bool phoneTextAllowed(const QString& text);
};
