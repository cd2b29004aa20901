#pragma once

#include <QString>

#include <functional>

class QWidget;

// The program's one-line text prompts (channel rename) go through here, so
// that tests can answer them without a modal loop.
class TextPrompts
{
public:
    struct Request
    {
        QWidget *parent = nullptr;
        QString title;
        QString label;
        QString text;       // shown in the field when the prompt opens
        int maxLength = 0;  // 0: no limit
    };

    // A modal QInputDialog without the context-help button; *accepted tells
    // whether OK closed it. Answers the text typed (the field's limit applies).
    static QString getText(const Request &request, bool *accepted);

    // Test seam, not for users: the hook answers in place of the prompt; an
    // empty function brings the real prompt back.
    using Hook = std::function<QString(const Request &, bool *accepted)>;
    static void setHookForTests(Hook hook);
};
