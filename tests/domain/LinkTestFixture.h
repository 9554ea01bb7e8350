#pragma once
// Boxes and links for the tests of the domain container, its link maintenance and its clipboard.

#include "domain/LinkSettings.h"
#include "domain/UMLEntity.h"
#include "domain/UMLEntityContainer.h"
#include "domain/UMLLineSegment.h"
#include "domain/UniqueNames.h"
#include "diagram/GroupCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace potflow::test {

// A box of any type word that may take any size and counts how often it recomputes its minimum
// size. It answers the link and picture rules' questions as the box of its type word does.
class CTestBox : public CUMLEntity {
public:
    explicit CTestBox(const std::string& type = "uml_entity")
    {
        SetType(type);
        SetConstraints(CSize(0, 0), CSize(-1, -1));
    }
    std::unique_ptr<CDiagramEntity> Clone() const override
    {
        auto clone = std::make_unique<CTestBox>();
        clone->CopyFrom(*this);
        return clone;
    }
    void UpdateMinimumSize() override { ++updates; }
    bool NamesPicture() const override { return IsNote(); }
    bool IsNote() const override { return GetType() == "uml_note"; }
    bool IsPackage() const override { return GetType() == "uml_package"; }
    int updates = 0;
};

// One end of a link on a box: the box, its side and the offset along that side.
struct CLinkEnd {
    CUMLEntity* box;
    int side;
    int offset;
};

// The fixture resets the program-wide counters so that names start at "0" in every test.
class DomainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetUniqueNamesForTests();
        ResetGroupCounterForTests();
        ResetLinkSettingsForTests();
    }

    CTestBox* AddBox(CUMLEntityContainer& container, CRect r, const std::string& type = "uml_entity")
    {
        auto box = std::make_unique<CTestBox>(type);
        box->SetRect(r.left, r.top, r.right, r.bottom);
        CTestBox* raw = box.get();
        container.Add(std::move(box));
        return raw;
    }
    CTestBox* AddBox(CRect r, const std::string& type = "uml_entity") { return AddBox(c, r, type); }

    // A link through the points (one segment between each two), from one box side to another; each
    // joint is recorded on both of its segments.
    std::vector<CUMLLineSegment*> AddLink(CUMLEntityContainer& container, CLinkEnd from, CLinkEnd to,
                                          const std::vector<CPoint>& points)
    {
        std::vector<CUMLLineSegment*> link;
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            auto segment = std::make_unique<CUMLLineSegment>();
            segment->SetLeft(points[i].x);
            segment->SetTop(points[i].y);
            segment->SetRight(points[i + 1].x);
            segment->SetBottom(points[i + 1].y);
            link.push_back(segment.get());
            container.Add(std::move(segment));
        }
        for (std::size_t i = 0; i + 1 < link.size(); ++i) {
            link[i]->SetAttachedName(ATTACH_END, link[i + 1]->GetName());
            link[i]->SetAttachedSide(ATTACH_END, ATTACH_START);
            link[i + 1]->SetAttachedName(ATTACH_START, link[i]->GetName());
            link[i + 1]->SetAttachedSide(ATTACH_START, ATTACH_END);
        }
        if (from.box) {
            link.front()->SetAttachedName(ATTACH_START, from.box->GetName());
            link.front()->SetAttachedSide(ATTACH_START, from.side);
            link.front()->SetStartOffset(from.offset);
        }
        if (to.box) {
            link.back()->SetAttachedName(ATTACH_END, to.box->GetName());
            link.back()->SetAttachedSide(ATTACH_END, to.side);
            link.back()->SetEndOffset(to.offset);
        }
        return link;
    }
    std::vector<CUMLLineSegment*> AddLink(CLinkEnd from, CLinkEnd to, const std::vector<CPoint>& points)
    {
        return AddLink(c, from, to, points);
    }

    // The entities of the container, as the list holds them.
    static std::vector<CDiagramEntity*> Entities(const CUMLEntityContainer& container)
    {
        std::vector<CDiagramEntity*> entities;
        for (const auto& entity : container.GetData()) entities.push_back(entity.get());
        return entities;
    }
    static int CountSegments(const CUMLEntityContainer& container)
    {
        int count = 0;
        for (const auto& entity : container.GetData())
            if (dynamic_cast<const CUMLLineSegment*>(entity.get())) ++count;
        return count;
    }
    static bool Contains(const CUMLEntityContainer& container, const CDiagramEntity* entity)
    {
        for (const auto& candidate : container.GetData())
            if (candidate.get() == entity) return true;
        return false;
    }

    // The segment's whole link runs from its attach point on `from` to its attach point on `to` in
    // horizontal and vertical strokes, each starting where the one before it ends. The number of
    // strokes, or -1 (with a failure) where the chain breaks.
    static int ExpectJoined(const CUMLEntityContainer& container, const CUMLLineSegment* segment,
                            const CUMLEntity* from, const CUMLEntity* to)
    {
        const std::vector<CUMLLineSegment*> link = container.GetLinkSegments(segment);
        if (link.empty()) {
            ADD_FAILURE() << "no link";
            return -1;
        }
        bool whole = true;
        if (container.GetStartBox(segment) != from || container.GetEndBox(segment) != to) {
            ADD_FAILURE() << "the link names other boxes";
            whole = false;
        }
        if (link.front()->GetAttachPoint(ATTACH_START) != container.GetAttachPointOnBox(from, link.front())) {
            ADD_FAILURE() << "the start is off its box: " << ::testing::PrintToString(link.front()->GetRect());
            whole = false;
        }
        if (link.back()->GetAttachPoint(ATTACH_END) != container.GetAttachPointOnBox(to, link.back())) {
            ADD_FAILURE() << "the end is off its box: " << ::testing::PrintToString(link.back()->GetRect());
            whole = false;
        }
        for (std::size_t i = 0; i < link.size(); ++i) {
            const CUMLLineSegment* s = link[i];
            if (s->GetLeft() != s->GetRight() && s->GetTop() != s->GetBottom()) {
                ADD_FAILURE() << "stroke " << i << " is slanted";
                whole = false;
            }
            if (i > 0 && link[i - 1]->GetAttachPoint(ATTACH_END) != s->GetAttachPoint(ATTACH_START)) {
                ADD_FAILURE() << "strokes " << i - 1 << " and " << i << " do not meet";
                whole = false;
            }
        }
        return whole ? static_cast<int>(link.size()) : -1;
    }
    int ExpectJoined(const CUMLLineSegment* segment, const CUMLEntity* from, const CUMLEntity* to) const
    {
        return ExpectJoined(c, segment, from, to);
    }

    CUMLEntityContainer c;
};

} // namespace potflow::test
