#pragma once
// A file slot of the item form ("Product Picture", "Datasheet/Brochure"): without a file a dashed
// box that opens the picker; with one a 136 box showing it (the picture, or the PDF mark over
// the file's name), and the replace and remove buttons beside the note.
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QStackedWidget;
class TextButtonVeltaro;

class ProductFilePanel : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString name;  // objectName stem: "<name>Panel", "<name>Upload", "<name>Replace", ...
        QString label;
        QString uploadIcon;
        QString uploadText;
        QString note;
        QString replaceText;
        QString replaceIcon;
        QString removeText;
        bool picture = true;  // false: a document, shown by its name
        std::function<void()> onPick;
        std::function<void()> onRemove;
    };
    explicit ProductFilePanel(Options o, QWidget* parent = nullptr);

    void setFile(const std::optional<QString>& path);
    bool hasFile() const { return file_.has_value(); }
    QWidget* uploadBox() const { return upload_; }
    QLabel* fileName() const { return fileName_; }
    QLabel* preview() const { return preview_; }
    TextButtonVeltaro* replaceButton() const { return replace_; }
    TextButtonVeltaro* removeButton() const { return remove_; }

    // The part of a path after its last "/" or "\".
    static QString baseName(const QString& path);

private:
    Options o_;
    std::optional<QString> file_;
    QStackedWidget* box_ = nullptr;
    QWidget* upload_ = nullptr;
    QLabel* preview_ = nullptr;
    QLabel* fileName_ = nullptr;
    TextButtonVeltaro* replace_ = nullptr;
    TextButtonVeltaro* remove_ = nullptr;
};
