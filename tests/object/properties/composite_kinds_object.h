/*
 * Ties plain C++ members to reflected properties, so that tests can put each kind through its
 * text, binary and delta forms. RegisterProperties gives a class's properties their names, members
 * and defaults; the constructors and destructors let those properties build and tear down the
 * members, which have no initialisers of their own. Default values arrive only with SetDefaults.
 * The registered names are lookup keys in the tests and must change together with them. Scores
 * must stay the first property, since a test finds its count at a fixed place near the start of
 * the binary form.
 */
#pragma once

// Reflected test classes holding one property of every composite kind: a
// small hierarchy of shapes for object pointers, an element class for
// nested objects and object arrays, a class unrelated to the shapes, and
// CTestComposite holding them all. Include it in one source file per
// program: it defines the classes as well.

#include <cstdint>

#include "engine/core/color/color.h"
#include "engine/core/geometry/point.h"
#include "engine/core/geometry/polygon2d.h"
#include "engine/core/geometry/vector2d.h"
#include "engine/core/strings/ref_string.h"
#include "engine/object/object.h"
#include "engine/object/properties/compound/array_property.h"
#include "engine/object/properties/compound/list_item_property.h"
#include "engine/object/properties/compound/nested_object_property.h"
#include "engine/object/properties/compound/object_array_property.h"
#include "engine/object/properties/compound/object_pointer_property.h"
#include "engine/object/properties/scalars/binary_blob_property.h"
#include "engine/object/properties/scalars/color_property.h"
#include "engine/object/properties/scalars/float_property.h"
#include "engine/object/properties/scalars/int_property.h"
#include "engine/object/properties/scalars/point_property.h"
#include "engine/object/properties/scalars/polygon_property.h"
#include "engine/object/properties/scalars/string_property.h"
#include "engine/object/properties/scalars/text_property.h"
#include "tests/support/files/test_name_list.h"

// The order matters, because m_Sound stores a position: 0 is "Pop Brick.wav", 1 is "Bang.wav" and
// 2 is "Ring.wav".
inline CTestNameList& TestSoundList()
{
    // Registration passes the address of this list, and static storage keeps that address valid
    // for the rest of the program.
    static CTestNameList list({"Pop Brick.wav", "Bang.wav", "Ring.wav"});
    list.SetListName("Sound List");
    return list;
}

// Names the slots of the Difficulties array. Three names give it three items after SetDefaults, so
// tests use index 2 without setting a count.
inline CTestNameList& TestDifficultyNames()
{
    static CTestNameList list({"Easy", "Normal", "Hard"});
    return list;
}

// Base of the shapes. Each level passes its own class info, not that of the complete object: when
// a circle is built, this constructor runs first with the shape's info and the circle's follows
// with its own. Destruction runs in the reverse order.
class CTestShape : public CObject
{
    VP_DECLARE_CLASS(CTestShape)
public:
    CTestShape() { ConstructProperties(SGetClassInfo()); }
    ~CTestShape() override { DestroyProperties(SGetClassInfo()); }

    int32_t m_Sides;
};

class CTestCircle : public CTestShape
{
    VP_DECLARE_CLASS(CTestCircle)
public:
    CTestCircle() { ConstructProperties(SGetClassInfo()); }
    ~CTestCircle() override { DestroyProperties(SGetClassInfo()); }

    float m_Radius;
};

class CTestSquare : public CTestShape
{
    VP_DECLARE_CLASS(CTestSquare)
public:
    CTestSquare() { ConstructProperties(SGetClassInfo()); }
    ~CTestSquare() override { DestroyProperties(SGetClassInfo()); }

    int32_t m_SideLength;
};

// Adds no members or properties. It descends from CTestShape but is registered as abstract, so it
// passes as a shape by class and still cannot be created from a stream.
class CTestAbstractShape : public CTestShape
{
    VP_DECLARE_CLASS(CTestAbstractShape)
};

// Derives straight from CObject, so a stream that names it for a pointer to CTestShape must be
// refused.
class CTestUnrelated : public CObject
{
    VP_DECLARE_CLASS(CTestUnrelated)
public:
    CTestUnrelated() { ConstructProperties(SGetClassInfo()); }
    ~CTestUnrelated() override { DestroyProperties(SGetClassInfo()); }

    int32_t m_Weight;
};

// Element class of the nested object and of both object arrays. Its two numbers have different
// defaults, 0 and 3, so swapped members would show.
class CTestStats : public CObject
{
    VP_DECLARE_CLASS(CTestStats)
public:
    CTestStats() { ConstructProperties(SGetClassInfo()); }
    ~CTestStats() override { DestroyProperties(SGetClassInfo()); }

    int32_t m_BricksDestroyed;
    int32_t m_Rings;
};

class CTestComposite : public CObject
{
    VP_DECLARE_CLASS(CTestComposite)
public:
    CTestComposite() { ConstructProperties(SGetClassInfo()); }
    ~CTestComposite() override { DestroyProperties(SGetClassInfo()); }

    // Count, capacity and data are separate members that the Scores property changes together.
    // Code that writes elements directly must stay below the count, which SetCount has to raise
    // first.
    uint32_t m_ScoreCount;
    uint32_t m_ScoreCapacity;
    int32_t* m_pScores;
    // Names keeps no capacity member; its property is built from the count and the data pointer
    // alone.
    uint32_t m_NameCount;
    char** m_pNames;
    uint32_t m_ShapeCount;
    uint32_t m_ShapeCapacity;
    // The property and the tests write these slots as CObject*. That needs a shape and its CObject
    // part to share one address, as they do while CObject is the only base.
    CTestShape** m_pShapes;
    // Held in place and not through a pointer, so its constructor and destructor run as part of
    // this object's.
    CTestStats m_Totals;
    CObjectValueArray<CTestStats> m_Levels;
    CObjectValueArray<CTestStats> m_Difficulties;
    CPoint m_Offset;
    Vector2 m_Scale;
    CColor m_Tint;
    CString m_Notes;
    Polygon2D m_Outline;
    int32_t m_Sound;
    // Owned by this object, and may be null. A copy gets a shape of its own, so code that replaces
    // the pointer must delete the old shape first.
    CTestShape* m_pMainShape;
};

// The blob keeps an object out of the binary form, so it sits in a class
// of its own.
class CTestCompositeWithBlob : public CTestComposite
{
    VP_DECLARE_CLASS(CTestCompositeWithBlob)
public:
    CTestCompositeWithBlob() { ConstructProperties(SGetClassInfo()); }
    ~CTestCompositeWithBlob() override { DestroyProperties(SGetClassInfo()); }

    // Pointer and size must be set together. The bytes may contain zeros, so the length cannot be
    // worked out from the data.
    uint8_t* m_pThumbnail;
    uint32_t m_ThumbnailSize;
};

VP_IMPLEMENT_CLASS(CTestShape, CObject, 1.0f)

void CTestShape::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new IntProperty("Sides", VP_MEMBER(m_Sides), EDITOR_EDITABLE, 0, nullptr, 0, 0));
}

VP_IMPLEMENT_CLASS(CTestCircle, CTestShape, 1.0f)

void CTestCircle::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new FloatProperty("Radius", VP_MEMBER(m_Radius), EDITOR_EDITABLE, 1.0f, nullptr, 0, 0, 1));
}

VP_IMPLEMENT_CLASS(CTestSquare, CTestShape, 1.0f)

void CTestSquare::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(
        new IntProperty("Side Length", VP_MEMBER(m_SideLength), EDITOR_EDITABLE, 10, nullptr, 0, 0));
}

VP_IMPLEMENT_ABSTRACT_CLASS(CTestAbstractShape, CTestShape, 1.0f)

void CTestAbstractShape::RegisterProperties(CClassInfo*)
{
}

VP_IMPLEMENT_CLASS(CTestUnrelated, CObject, 1.0f)

void CTestUnrelated::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(new IntProperty("Weight", VP_MEMBER(m_Weight), EDITOR_EDITABLE, 0, nullptr, 0, 0));
}

VP_IMPLEMENT_CLASS(CTestStats, CObject, 1.0f)

void CTestStats::RegisterProperties(CClassInfo* classInfo)
{
    classInfo->AddProperty(
        new IntProperty("Bricks Destroyed", VP_MEMBER(m_BricksDestroyed), EDITOR_EDITABLE, 0, nullptr, 0, 0));
    classInfo->AddProperty(new IntProperty("Rings", VP_MEMBER(m_Rings), EDITOR_EDITABLE, 3, nullptr, 0, 0));
}

VP_IMPLEMENT_CLASS(CTestComposite, CObject, 1.0f)

void CTestComposite::RegisterProperties(CClassInfo* classInfo)
{
    // The inner property describes one element instead of a class member. Its default 7 fills new
    // slots, so growing {1, 2} to five elements gives {1, 2, 7, 7, 7}.
    classInfo->AddProperty(new ArrayProperty(
        "Scores", VP_MEMBER(m_ScoreCount), VP_MEMBER(m_ScoreCapacity), VP_MEMBER(m_pScores), "m_pScores", true,
        new IntProperty("Score", ArrayElementMember<int32_t>(), EDITOR_EDITABLE, 7, nullptr, 0, 0), EDITOR_EDITABLE));
    // New slots start as "nobody": with a count of 2 and only index 1 set to "Ada", the array
    // holds "nobody" and "Ada".
    classInfo->AddProperty(new ArrayProperty(
        "Names", VP_MEMBER(m_NameCount), VP_MEMBER(m_pNames),
        new StringProperty("Name", ArrayElementMember<char*>(), EDITOR_EDITABLE, "nobody", nullptr), EDITOR_EDITABLE));
    // The class info passed to the inner property makes CTestShape the base class for the
    // elements, so circles and squares can be mixed in one array.
    classInfo->AddProperty(new ArrayProperty(
        "Shapes", VP_MEMBER(m_ShapeCount), VP_MEMBER(m_ShapeCapacity), VP_MEMBER(m_pShapes), "m_pShapes", true,
        new ObjectPointerProperty("Shape", ArrayElementMember<CObject*>(), CTestShape::SGetClassInfo(),
                                  EDITOR_EDITABLE, nullptr),
        EDITOR_EDITABLE));
    classInfo->AddProperty(new NestedObjectProperty("Career Totals", VP_MEMBER(m_Totals), EDITOR_EDITABLE));
    // Without a name list the number of levels is free, and tests choose it with SetCount.
    classInfo->AddProperty(new ObjectArrayProperty("Levels", VP_MEMBER(m_Levels), "m_Levels", EDITOR_EDITABLE, nullptr));
    // Here the name list decides the number of items, one for each difficulty.
    classInfo->AddProperty(new ObjectArrayProperty("Difficulties", VP_MEMBER(m_Difficulties), "m_Difficulties",
                                                   EDITOR_EDITABLE, &TestDifficultyNames()));
    classInfo->AddProperty(new PointProperty("Layout/Offset", VP_MEMBER(m_Offset), EDITOR_EDITABLE, 3, 4, nullptr));
    classInfo->AddProperty(new FloatPointProperty("Layout/Scale", VP_MEMBER(m_Scale), EDITOR_EDITABLE, 1, 1, nullptr));
    // Kept in a local so that alpha can be switched on before the property is added. The round
    // trip test expects an alpha of 24 to come back.
    ColorProperty* tint = new ColorProperty("Tint", VP_MEMBER(m_Tint), EDITOR_EDITABLE, 255, 128, 0, 255);
    tint->SetHasAlpha(true);
    classInfo->AddProperty(tint);
    classInfo->AddProperty(new TextProperty("Notes", VP_MEMBER(m_Notes), EDITOR_EDITABLE, nullptr));
    classInfo->AddProperty(new CPolygonProperty("Outline", VP_MEMBER(m_Outline), EDITOR_EDITABLE, nullptr));
    // The default is given as a name, while the member holds an index. Moving "Pop Brick.wav"
    // within the list would change the number that stands for the default.
    classInfo->AddProperty(new LibraryItemProperty("Destroyed Sound", VP_MEMBER(m_Sound), &TestSoundList(),
                                                   EDITOR_EDITABLE, "Pop Brick.wav", nullptr, false));
    // The object may be of a class derived from CTestShape, so its class has to be stored along
    // with its values.
    classInfo->AddProperty(new ObjectPointerProperty("Main Shape", VP_MEMBER(m_pMainShape),
                                                     CTestShape::SGetClassInfo(), EDITOR_EDITABLE, nullptr));
}

VP_IMPLEMENT_CLASS(CTestCompositeWithBlob, CTestComposite, 1.0f)

void CTestCompositeWithBlob::RegisterProperties(CClassInfo* classInfo)
{
    // Takes two members, as the pointer alone does not tell how many bytes to write.
    classInfo->AddProperty(new BinaryBlobProperty("Thumbnail/Compressed Thumbnail", VP_MEMBER(m_pThumbnail),
                                                  VP_MEMBER(m_ThumbnailSize), EDITOR_HIDDEN));
}
