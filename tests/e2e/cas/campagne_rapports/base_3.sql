create table trace (scenario text);
