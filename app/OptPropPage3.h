#pragma once

#include "app/PropPage.h"

#include <QList>
#include <QStringList>

class CCofferApp;
class QComboBox;

// The style page (スタイル) of the options: the face and size of the views' text.
class COptPropPage3 : public CPropPage
{
    Q_OBJECT

public:
    enum : int {
        IDD = 352,
        IDC_FACE = 1071,
        IDC_SIZE = 1072,
        // Sizes above this are refused like a size that is no positive number.
        MAX_POINT_SIZE = 200,
    };

    explicit COptPropPage3(CCofferApp& app, QWidget* pParent = nullptr);

    // The families of the Japanese writing system, without the vertical-writing ones ("@"),
    // sorted.
    static QStringList Faces();
    // The sizes offered for a face: a fixed list for a scalable outline face, otherwise the
    // sizes the face has, ascending without repeats.
    static QList<int> SizeList(bool bScalable, const QList<int>& offered);
    static QList<int> SizesOf(const QString& strFace);
    // The view font height (tenths of a point) that a typed size gives, or nOld when the text
    // is no size from 1 to MAX_POINT_SIZE points.
    static int HeightFromText(const QString& strSize, int nOld);

protected:
    void OnInitPage() override;
    void OnApply() override;

private:
    void FillSizes(const QString& strFace);
    void OnFaceChosen();

    CCofferApp& m_app;
    QComboBox* m_pFace;
    QComboBox* m_pSize;
};
