# A report that cannot be written leaves the other one and the run whole.
source "$CAS/../../rapports.sh"
verifier_tap r.tap 1 0 0
