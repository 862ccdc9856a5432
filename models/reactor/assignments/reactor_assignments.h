// The reactor's assignment program, declared in parts, one file per area of its statements, in
// statement order.
#pragma once

namespace decl {
class AssignmentProgram;
}

namespace vorta3::reactor {

// The whole program: global defaults, then the index sets in two passes around the option block.
const decl::AssignmentProgram& assignmentProgram();

// Statements 1-155: every flowsheet global's default.
void declareGlobalDefaults(decl::AssignmentProgram& p);
// Statements 156-174: the internal index sets that decide which submodel elements exist.
void declareIndexSets(decl::AssignmentProgram& p);

// The option block, run between the two passes of the index sets.
// Statements 175-221: the reactor's options, counters and phase case.
void declareOptionDefaults(decl::AssignmentProgram& p);
// Statements 222-277: compositions, catalyst bed, holdups, the state variables' flags and bounds.
void declareStateDefaults(decl::AssignmentProgram& p);
// Statements 278-340: the heating medium and the coolant.
void declareMediumDefaults(decl::AssignmentProgram& p);
// Statements 341-414: geometry, disengagement, void fractions, wall and equipment.
void declareEquipmentDefaults(decl::AssignmentProgram& p);
// Statements 415-439: the outlets' defaults and the true-component decision.
void declareOutletDefaults(decl::AssignmentProgram& p);
// Statements 440-445: the electrolyte-flash elements' phase case and chemistry, the user-reaction
// elements' block identity.
void declareElementOptions(decl::AssignmentProgram& p);
// Statements 446-468: the fire inputs and the fire element's options.
void declareFireInputs(decl::AssignmentProgram& p);
// Statements 469-492: outlet fractions, SPEC codes of the outlets and the heating duty, flow bounds.
void declareOutletFractionsAndFlows(decl::AssignmentProgram& p);
// Statements 493-519: SPEC codes by initialisation and phase case, equipment temperatures.
void declareInitialState(decl::AssignmentProgram& p);
// Statements 520-526: the reaction configurations' models and the true-concentration flags.
void declareReactionConfigurations(decl::AssignmentProgram& p);
// Statements 527-533: the user-reaction elements' phase options.
void declareUserReactionPhases(decl::AssignmentProgram& p);
// Statements 534-571: disengagement outlets and the DIERS parameters.
void declareDisengagement(decl::AssignmentProgram& p);
// Statements 572-576: catalyst deactivation and the bubble point.
void declareBubblePoint(decl::AssignmentProgram& p);
// Statements 577-610: polymer options, the feeds with polymer or catalyst, component roles, attribute
// sets and scales.
void declarePolymerSets(decl::AssignmentProgram& p);
// Statements 611-616: code 2 for every polymer and catalyst attribute.
void declareAttributesFixedOrFree(decl::AssignmentProgram& p);
// Statements 617-626: the molecular-weight grid, the distribution's bounds and parameters, the
// segments' parachor.
void declareDistributionGrid(decl::AssignmentProgram& p);
// Statements 627-692: kinetics structures, the streams' polymer and catalyst sets, the property
// element's polymer options. Without polymer the option block ends here (after 638, or after the
// catalyst branch's 639-649).
void declarePolymerStreams(decl::AssignmentProgram& p);
// Statements 648-649: code 1 for the catalyst attributes of an initialised catalyst-only reactor.
void declareInitialisedCatalystAttributes(decl::AssignmentProgram& p);
// Statements 693-698: code 1 for the attributes an initialised polymer reactor carries.
void declareInitialisedPolymerAttributes(decl::AssignmentProgram& p);
// Statements 699-703: the distribution's specification and initial values.
void declareInitialDistribution(decl::AssignmentProgram& p);

}  // namespace vorta3::reactor
