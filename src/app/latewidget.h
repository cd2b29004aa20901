#pragma once

#include <functional>
#include <utility>

// A page or dialog of the main window that is built the first time it is
// needed. One not built yet needs no redraw: it reads the state model when
// it is built and shown, so whoever would redraw it asks for built() and
// skips it; whoever shows it asks for get().
template <typename Page>
class LateWidget
{
public:
    void setBuilder(std::function<Page *()> build) { m_build = std::move(build); }

    // The page, built now when it is not yet.
    Page *get()
    {
        if (!m_page && m_build)
            m_page = m_build();
        return m_page;
    }

    // The page when it is built, else null.
    Page *built() const { return m_page; }

private:
    std::function<Page *()> m_build;
    Page *m_page = nullptr;
};
