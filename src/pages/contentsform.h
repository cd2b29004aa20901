#pragma once

#include <QBoxLayout>
#include <QWidget>

// Builds a form in its place inside a scroll area's contents and returns its
// top widget. A form that holds the scroll area itself builds the contents
// without a parent, and handing them over to the scroll area would polish
// every field's style sheets again; a form built here is polished once.
namespace ContentsForm {

template <typename Form>
QWidget *place(Form *form, QWidget *contents, QBoxLayout *layout)
{
    auto *top = new QWidget(contents);
    form->setupUi(top);
    layout->addWidget(top);
    return top;
}

}
