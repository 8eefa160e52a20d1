#pragma once
// The product's file dialogs behind the file-dialog seam.
#include "platform/Seams.h"
#include <QString>

// The filter of the class library ("DSP files(*.dsp)|*.dsp") as Qt writes it.
QString QtFileFilter(const QString& filter);
// Qt's open or save dialog; empty when cancelled.
QString RunFileDialog(Seams::FileDialogKind kind, const QString& filter, const QString& fileName);
