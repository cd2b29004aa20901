#pragma once

#include "core/messagectl.h"
#include "core/typenumch.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class QButtonGroup;
class QEvent;
class QLineEdit;
namespace Ui {
class FirView;
}

// The FIR page: edits the FIR filter of one output (type, frequencies, taps,
// window, attenuation, plot floor) or, for "External filter", shows the
// number of imported coefficients. Edits are written into the record and
// announced with "UI_SENDFIR" for the response page only; Write and a
// parameter-file import send the filter to the device with "UI_FIR".
class FirView : public QWidget
{
    Q_OBJECT

public:
    explicit FirView(QWidget *parent = nullptr);
    ~FirView() override;

    // Loads the page from the record of ch; sends nothing but the plot-floor
    // announcement when the floor combo changes.
    void setChannel(TypeNumCH channel);
    TypeNumCH shownChannel() const { return m_channel; }

    // Type codes, the ids of the type buttons.
    enum Type : int { Bypass = 0, LowPass = 1, HighPass = 2, BandPass = 3, BandStop = 4, External = 5 };

public slots:
    // The response page's answer to one sigFirSave of an export.
    void onFirSaveResult(const QString &path, bool ok);
    // The link's report on the frames of a Write (passed on by the hub):
    // the box tells whether the device acknowledged them.
    void onWriteReport(quint32 ticket, bool answered);
    // The link was closed: a Write still waiting for its report is lost
    // (the close drops its frames, and a report asked for after it would
    // find nothing left to wait for).
    void onLinkClosed();

    void onfilTypeBtnClicked(int num);
    void on_horizontalSlider_start_valueChanged(int value);
    void on_horizontalSlider_cutoff_valueChanged(int value);
    void on_lineEdit_FLR_Freq_L_editingFinished();
    void on_lineEdit_FLR_Freq_R_editingFinished();
    void on_comboBox_Att_currentIndexChanged(int index);
    void on_comboBox_Window_Type_currentIndexChanged(int index);
    void on_comboBox_Taps_currentIndexChanged(int index);
    void on_lineEdit_Atten_editingFinished();
    void on_toolButton_Import_clicked();
    void on_toolButton_Export_clicked();
    void on_toolButton_write_clicked();

signals:
    void sigDataChange(QString key, MessageCtl msg);
    // Export: write the coefficient text file at this path.
    void sigFirSave(QString path);

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyFirLimits();
    void sendEdit(int command, TypeNumCH channel, int value, bool localOnly);
    void applyTypeLayout(int type);
    void loadFrequencyFields();
    void showCoefficientPage(int coefCount);
    void showParameterPage();
    // Selects the stored taps in the taps box; a number that is none of its
    // items gets an item of its own until the next channel is shown.
    void showTaps(int taps);
    void retranslateCaptions();
    // 0..7 for an output (the index of its import staging), else -1.
    int outputNumber() const;
    quint8 storedMode() const;
    // Runs a commit once per typed change of an edit.
    bool beginCommit(QLineEdit *edit);
    // Commits a value still being typed, so that Write sends the filter the
    // page shows.
    void finishTypedEdits();

    void importParameterFile();
    void importCoefficientFile();
    void finishExportWhenAnswered();
    // Asks for the link's report on the Write just sent; its box, titled
    // `title`, waits for the report. Without a connection the box says so
    // at once.
    void awaitWriteReport(bool connected, const QString &title);
    void showBox(const QString &title, const QString &text);

    std::unique_ptr<Ui::FirView> ui;
    TypeNumCH m_channel{ChannelIndex::typeOutput, 0};
    bool m_ready = false;
    bool m_committing = false;
    QButtonGroup *m_typeGroup = nullptr;
    int m_tapsItems = 0;  // the items of the form's taps box
    // The coefficient table shown is an import made since the output was
    // shown (Write puts it into the record), not the record's own.
    bool m_importShown = false;

    // The Write waiting for its report; a later Write replaces it.
    struct PendingWrite
    {
        quint32 ticket = 0;
        QString title;
    } m_write;

    // An export in progress: the coefficient files not yet answered for.
    struct PendingExport
    {
        QStringList awaiting;
        bool allWritten = true;
        bool emitting = false;
        bool active = false;
    } m_export;
};
