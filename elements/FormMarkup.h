#pragma once
// What the Form Editor writes, one function per page: a FORM element, a radio button or check
// box, a selection list with its options, a text box, password, file field or text area, a
// submit, reset or image button, a hidden field. Names, values and descriptions go in as typed.
// Widget-free.

#include "core/Preferences.h"

#include <QString>
#include <QStringList>

namespace quirnel {

enum class DescriptionPlace { BeforeTag, AfterTag };

struct FormElementFields {
    enum Method { Post, Get } method = Post;
    enum Encoding { Url, PlainText, MultiPart } encoding = Url;
    enum Action { CgiScript, Mailto } action = CgiScript;
    QString address;
};
QString formElementMarkup(const FormElementFields& f, const TagCaseOptions& options);

struct ChoiceFields {
    bool checkBox = false;  // else a radio button
    DescriptionPlace place = DescriptionPlace::BeforeTag;
    QString description, name, value;
    bool checked = false;
};
QString choiceMarkup(const ChoiceFields& f, const TagCaseOptions& options);

struct ListFields {
    bool multiple = false;
    DescriptionPlace place = DescriptionPlace::BeforeTag;
    QString description, name;
    QStringList values;
    int selected = -1;  // the entry marked "selected", -1 for none
};
QString listMarkup(const ListFields& f, const TagCaseOptions& options);

struct TextFields {
    enum Type { TextBox, TextArea, Password, File } type = TextBox;
    DescriptionPlace place = DescriptionPlace::BeforeTag;
    QString description, name, value, maxLength, size, rows, cols, accept;
};
QString textMarkup(const TextFields& f, const TagCaseOptions& options);

struct ButtonFields {
    enum Type { Submit, Reset, Image } type = Submit;
    QString value, imageUrl, align;
};
QString buttonMarkup(const ButtonFields& f, const TagCaseOptions& options);

struct HiddenFields {
    QString name, value;
};
QString hiddenMarkup(const HiddenFields& f, const TagCaseOptions& options);

}  // namespace quirnel
