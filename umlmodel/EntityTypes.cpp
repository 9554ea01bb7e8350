#include "umlmodel/EntityTypes.h"

#include "domain/EntityFactory.h"
#include "domain/UMLLineSegment.h"
#include "poker/UMLEntityElement.h"
#include "poker/UMLEntityImage.h"
#include "poker/UMLEntityLabel.h"
#include "poker/UMLEntityNote.h"
#include "poker/UMLEntityPlayer.h"
#include "poker/UMLLinkPropertyDialog.h"
#include "umlmodel/UMLEntityClass.h"
#include "umlmodel/UMLEntityClassTemplate.h"
#include "umlmodel/UMLEntityInterface.h"
#include "umlmodel/UMLEntityPackage.h"

namespace potflow {

namespace {

template <class Entity>
std::unique_ptr<CUMLEntity> Make()
{
    return std::make_unique<Entity>();
}

} // namespace

void InstallEntityTypes()
{
    CUMLLinkPropertyDialog::InstallOnSegments();
    // Each class accepts only its own type word, so the order only decides how many classes look at
    // a line before its own does. It is kept as the files have always been read.
    SetEntityMakers({
        &Make<CUMLEntityClass>,
        &Make<CUMLEntityElement>,
        &Make<CUMLLineSegment>,
        &Make<CUMLEntityNote>,
        &Make<CUMLEntityImage>,
        &Make<CUMLEntityPlayer>,
        &Make<CUMLEntityPackage>,
        &Make<CUMLEntityLabel>,
        &Make<CUMLEntityInterface>,
        &Make<CUMLEntityClassTemplate>,
    });
}

} // namespace potflow
