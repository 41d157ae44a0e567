import { emailValidator } from './emailValidator';
import { registerFieldValidator } from './fieldValidatorRegistry';
import { reservedValidator } from './reservedValidator';
import { uniquenessValidator } from './uniquenessValidator';

// Registered once, when the package loads: the package is one shared copy per page, so no
// other load can register them again.
registerFieldValidator(emailValidator);
registerFieldValidator(reservedValidator);
registerFieldValidator(uniquenessValidator);
