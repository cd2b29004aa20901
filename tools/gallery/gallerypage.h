#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

// One picture of the gallery: a widget in a typical state, rendered to
// <folder>/<name>.png. Each widget's entries live in a gallery_<widget>.cpp
// file of this folder and register themselves with GALLERY_ENTRY.
struct GalleryEntry
{
    QString name;
    QSize size;
    std::function<QWidget *()> make;
};

std::vector<GalleryEntry> &galleryEntries();

struct GalleryRegistrar
{
    GalleryRegistrar(const QString &name, QSize size, std::function<QWidget *()> make)
    {
        galleryEntries().push_back({name, size, std::move(make)});
    }
};

#define GALLERY_CONCAT2(a, b) a##b
#define GALLERY_CONCAT(a, b) GALLERY_CONCAT2(a, b)
#define GALLERY_ENTRY(name, w, h, ...) \
    static GalleryRegistrar GALLERY_CONCAT(galleryRegistrar_, __LINE__)(QStringLiteral(name), QSize(w, h), __VA_ARGS__)
