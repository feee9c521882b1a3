#pragma once
// The location query: the contacts of one US state, or of one foreign
// country chosen by name or by call prefix together with that country's
// reference data.  Loaded once; keeps its mode, list and fields between
// openings.
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;

namespace dx {
class TextRowsModel;
struct CountryRow;
} // namespace dx

// The "Location Query" window of Query > Location (object name "DXLoc").
class LocationQueryWindow : public QDialog {
    Q_OBJECT
public:
    explicit LocationQueryWindow(QWidget* parent = nullptr);
    ~LocationQueryWindow() override;

    // Call sign and frequency of the row whose detail is shown.
    QString psCallSign;
    QString psFrequency;
    // Empties the country chooser's text and the eight detail boxes.
    void ClearForeignLoc();

    QRadioButton* optUS = nullptr;
    QRadioButton* optNonUS = nullptr;
    QComboBox* cboState = nullptr;
    QComboBox* cboCountry = nullptr;
    QStandardItemModel* countryModel = nullptr;
    QLabel* lblCount = nullptr;
    QTableView* grdLoc = nullptr;
    dx::TextRowsModel* gridModel = nullptr;
    QLineEdit* txtContinent = nullptr;
    QLineEdit* txtITU = nullptr;
    QLineEdit* txtCQ = nullptr;
    QLineEdit* txtITUPrefixes = nullptr;
    QLineEdit* txtPrefix = nullptr;
    QLineEdit* txtLatitude = nullptr;
    QLineEdit* txtGMT = nullptr;
    QLineEdit* txtLongitude = nullptr;
    QPushButton* cmdViewDetail = nullptr;
    QPushButton* cmdQuery = nullptr;
    QPushButton* cmdReturn = nullptr;

    void optUS_Click();
    void optNonUS_Click();
    void cboState_Click();
    void cboCountry_Click();
    void cmdQuery_Click();
    void cmdViewDetail_Click();
    void cmdReturn_Click();

    // Reads the two choosers' lists again (done at load; a list that could
    // not be read then is read again when the window is next shown).
    void LoadChoosers();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void clearGrid();
    void setGridColumns();
    // Lists the contacts of a condition, a block at a time as the grid
    // scrolls (by call sign for a call sign range, else in stored order);
    // false (grid untouched) when none.
    bool listContacts(const QString& where, const QVariantList& values, bool byCallSign);
    void showCountry(const dx::CountryRow& row);
    bool statesLoaded_ = false;
    bool countriesLoaded_ = false;
};
