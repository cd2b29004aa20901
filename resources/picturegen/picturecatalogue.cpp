/*
 * Joins the picture families into one list, built on first use and kept from then on, and finds
 * recipes in it by name.
 */
#include "picturecatalogue.h"

const std::vector<PictureRecipe> &allPictureRecipes()
{
    static const std::vector<PictureRecipe> recipes = [] {
        std::vector<PictureRecipe> all = controlPictures();
        for (const auto &family : {iconPictures(), panelPictures()})
            all.insert(all.end(), family.begin(), family.end());
        return all;
    }();
    return recipes;
}

const PictureRecipe *findPictureRecipe(const QString &name)
{
    for (const PictureRecipe &recipe : allPictureRecipes()) {
        // Case counts, and the first of two equal names wins.
        if (name == QLatin1String(recipe.name))
            return &recipe;
    }
    return nullptr;
}
