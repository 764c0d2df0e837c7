#include "model/DevInfo.h"

#include <array>

QString FamilyLabel(quint32 code)
{
    // Codes 7 and 8 have no label of their own; the export writes its own
    // texts for them.
    static const std::array<const char *, 10> labels = {
        "Ilke", "Pulk", "Dask", "Daskel", "Vorn", "Vornel", "Vornir", "", "", "Daskir"};
    return code < labels.size() ? QString::fromLatin1(labels[code]) : QString();
}
